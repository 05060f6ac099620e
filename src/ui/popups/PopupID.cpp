/*
 * Translates popup ids to their text names and back through one constant table, sorted by the
 * numeric value of the ids. Going from an id to its entry is a binary search in Find, on which
 * ToString and IsDefined rest; going from a name to an id is a plain walk in Parse, on which
 * TryParse rests, because the names are in no useful order. The sort order is checked while
 * compiling, so a misplaced row stops the build instead of making lookups miss. The table never
 * changes at run time, so no call depends on an earlier one.
 */
#include "ui/popups/PopupID.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Corvella::Popups {

namespace {

// One row of the table. The name is a view onto a string literal, which lives as long as the
// program, so a row owns nothing and the whole table can be a compile-time constant.
struct Member {
    // The spelling is used exactly as written, capitals included. ToString hands it to PopupAction
    // as tag and analytics name, and APopup::TrackEvent compares an event's name with
    // "personal_offer", so a changed spelling here also changes what is sent.
    std::string_view name;
    // The sort key of the table. Values may have gaps between them, so a row's position and its
    // id's number are different things. The array's size is fixed by Count: more rows than that do
    // not compile, and a place left without a row would hold id 0 and an empty name, which
    // Ascending rejects after a positive id.
    PopupID id;
};

// In the order of the values, so that a value is found by binary search.
constexpr std::array<Member, PopupIDs::Count> Members{{
    {"none", PopupID::none},
    {"loading", PopupID::loading},
    {"choices", PopupID::choices},
    {"store", PopupID::store},
    {"support", PopupID::support},
    {"share", PopupID::share},
    {"product_purchased", PopupID::product_purchased},
    {"message", PopupID::message},
    {"single_choice", PopupID::single_choice},
    {"farm_navigation", PopupID::farm_navigation},
    {"farm_transition", PopupID::farm_transition},
    {"game_tutorial", PopupID::game_tutorial},
    {"start_popup", PopupID::start_popup},
    {"booster_buy", PopupID::booster_buy},
    {"GDPR", PopupID::GDPR},
    {"out_of_lives", PopupID::out_of_lives},
    {"not_enough_coins", PopupID::not_enough_coins},
    {"bonus_end_level", PopupID::bonus_end_level},
    {"bonuses", PopupID::bonuses},
    {"choices_coin_or_ads", PopupID::choices_coin_or_ads},
    {"personal_offer", PopupID::personal_offer},
    {"play_game_pboosters", PopupID::play_game_pboosters},
    {"start_game", PopupID::start_game},
    {"level_failed", PopupID::level_failed},
    {"level_complete", PopupID::level_complete},
    {"load_save_confirmation", PopupID::load_save_confirmation},
    {"game_start_join_mailing_list", PopupID::game_start_join_mailing_list},
    {"out_of_shovels", PopupID::out_of_shovels},
    {"daily", PopupID::daily},
    {"exit_game", PopupID::exit_game},
    {"get_help", PopupID::get_help},
    {"moves_intro", PopupID::moves_intro},
    {"out_of_moves", PopupID::out_of_moves},
    {"quit_level", PopupID::quit_level},
    {"rate_us", PopupID::rate_us},
    {"settings", PopupID::settings},
    {"booster_tooltip", PopupID::booster_tooltip},
    {"word_definition", PopupID::word_definition},
    {"settings_game", PopupID::settings_game},
    {"achievement", PopupID::achievement},
    {"inappMessage", PopupID::inappMessage},
    {"puzzle", PopupID::puzzle},
    {"complete_puzzles", PopupID::complete_puzzles},
    {"boostme_help", PopupID::boostme_help},
    {"welcome_back_gift", PopupID::welcome_back_gift},
    {"ads_tracking_consent_flow", PopupID::ads_tracking_consent_flow},
    {"invite_friends", PopupID::invite_friends},
    {"gift_popup", PopupID::gift_popup},
    {"choose_name", PopupID::choose_name},
    {"two_choice", PopupID::two_choice},
    {"task_complete", PopupID::task_complete},
    {"product_purchase_failed", PopupID::product_purchase_failed},
    {"new_tile", PopupID::new_tile},
    {"bramwells_pass", PopupID::bramwells_pass},
    {"avatar_selection", PopupID::avatar_selection},
    {"pvpMain", PopupID::pvpMain},
    {"seasonalQuest", PopupID::seasonalQuest},
    {"daily_bonus", PopupID::daily_bonus},
    {"pvp_end_game", PopupID::pvp_end_game},
    {"ingame_notification", PopupID::ingame_notification},
    {"pvp_booster_tooltip", PopupID::pvp_booster_tooltip},
    {"pvp_two_choise", PopupID::pvp_two_choise},
    {"triple_promotion", PopupID::triple_promotion},
    {"multiple_booster", PopupID::multiple_booster},
    {"amazon_prime", PopupID::amazon_prime},
    {"credits_popup", PopupID::credits_popup},
    {"three_po", PopupID::three_po},
    {"two_buttons_popup", PopupID::two_buttons_popup},
    {"share_seasonal", PopupID::share_seasonal},
    {"puzzle_zorvane_share_popup", PopupID::puzzle_zorvane_share_popup},
    {"puzzle_zorvane_popup", PopupID::puzzle_zorvane_popup},
    {"gae_paytable_popup", PopupID::gae_paytable_popup},
    {"gae_streak_tooltip_popup", PopupID::gae_streak_tooltip_popup},
    {"gae_reward_popup", PopupID::gae_reward_popup},
    {"download_content_popup", PopupID::download_content_popup},
    {"puzzle_promotion", PopupID::puzzle_promotion},
    {"trail", PopupID::trail},
    {"trailPaytable", PopupID::trailPaytable},
    {"trailEnd", PopupID::trailEnd},
    {"gae_main_popup", PopupID::gae_main_popup},
    {"stamp_card_popup", PopupID::stamp_card_popup},
    {"x_three_po", PopupID::x_three_po},
    {"dailyword_popup", PopupID::dailyword_popup},
    {"boostersPurchasing_popup", PopupID::boostersPurchasing_popup},
    {"pvp_loading_popup", PopupID::pvp_loading_popup},
    {"pvp_searching_opponent", PopupID::pvp_searching_opponent},
    {"pvp_match_loading", PopupID::pvp_match_loading},
    {"pvp_tutorial_popup", PopupID::pvp_tutorial_popup},
    {"pvp_settings_popup", PopupID::pvp_settings_popup},
    {"pvp_avatar_selection", PopupID::pvp_avatar_selection},
    {"weekly_bonus", PopupID::weekly_bonus},
    {"ads_offers", PopupID::ads_offers},
    {"dailyword_calendar", PopupID::dailyword_calendar},
    {"dailyword_calendar_tooltip", PopupID::dailyword_calendar_tooltip},
    {"dailyword_calendar_purchase", PopupID::dailyword_calendar_purchase},
    {"dailyword_whiz_popup", PopupID::dailyword_whiz_popup},
    {"dailyword_calendar_info_pupup", PopupID::dailyword_calendar_info_pupup},
    {"level_rush_time_is_up_popup", PopupID::level_rush_time_is_up_popup},
    {"level_rush_complete_popup", PopupID::level_rush_complete_popup},
    {"level_rush_main_popup", PopupID::level_rush_main_popup},
    {"pvp_game_invitation", PopupID::pvp_game_invitation},
    {"language_selection", PopupID::language_selection},
    {"puzzle_adventure_tutorial_popup", PopupID::puzzle_adventure_tutorial_popup},
    {"puzzle_adventure_collection_popup", PopupID::puzzle_adventure_collection_popup},
    {"puzzle_adventure_collection_congratulation_popup", PopupID::puzzle_adventure_collection_congratulation_popup},
    {"puzzle_adventure_main_popup", PopupID::puzzle_adventure_main_popup},
    {"puzzle_adventure_congratulation_popup", PopupID::puzzle_adventure_congratulation_popup},
    {"puzzle_adventure_reward_popup", PopupID::puzzle_adventure_reward_popup},
    {"bubble_gift", PopupID::bubble_gift},
    {"word_definition_cn", PopupID::word_definition_cn},
    {"notifications_auth_popup", PopupID::notifications_auth_popup},
    {"open_notification_settings_popup", PopupID::open_notification_settings_popup},
    {"characters_popup", PopupID::characters_popup},
    {"tiles_style_popup", PopupID::tiles_style_popup},
    {"invite_friend_gifts_popup", PopupID::invite_friend_gifts_popup},
    {"non_blocking_reward_popup", PopupID::non_blocking_reward_popup},
    {"location_reward_popup", PopupID::location_reward_popup},
    {"rv_progress_bar_notification", PopupID::rv_progress_bar_notification},
    {"daily_chase_reward", PopupID::daily_chase_reward},
    {"are_you_sure_popup", PopupID::are_you_sure_popup},
    {"daily_chase_completed_popup", PopupID::daily_chase_completed_popup},
    {"choose_tasks_popup", PopupID::choose_tasks_popup},
    {"daily_chase_lobby_tutorial_popup", PopupID::daily_chase_lobby_tutorial_popup},
    {"end_level_celebration_popup", PopupID::end_level_celebration_popup},
    {"switch_backgrounds_popup", PopupID::switch_backgrounds_popup},
    {"tournaments_main_popup", PopupID::tournaments_main_popup},
    {"tournaments_reward_popup", PopupID::tournaments_reward_popup},
    {"tournaments_intro_popup", PopupID::tournaments_intro_popup},
    {"end_of_content_popup", PopupID::end_of_content_popup},
    {"profile_create_popup", PopupID::profile_create_popup},
    {"missing_content_download_popup", PopupID::missing_content_download_popup},
    {"leaderboard_popup", PopupID::leaderboard_popup},
    {"teams_main_popup", PopupID::teams_main_popup},
    {"tournaments_tutorial_popup", PopupID::tournaments_tutorial_popup},
    {"teams_info_popup", PopupID::teams_info_popup},
    {"teams_my_team_info_popup", PopupID::teams_my_team_info_popup},
    {"collections_album_popup", PopupID::collections_album_popup},
    {"collection_popup", PopupID::collection_popup},
    {"collection_event_reward_popup", PopupID::collection_event_reward_popup},
    {"collection_reward_popup", PopupID::collection_reward_popup},
    {"teams_choose_icon_popup", PopupID::teams_choose_icon_popup},
    {"collections_info_popup", PopupID::collections_info_popup},
    {"teams_feature_info_popup", PopupID::teams_feature_info_popup},
    {"teams_confirmation_popup", PopupID::teams_confirmation_popup},
    {"teams_notification_popup", PopupID::teams_notification_popup},
    {"tournaments_in_level_reward_popup", PopupID::tournaments_in_level_reward_popup},
    {"piggy_bank2_popup", PopupID::piggy_bank2_popup},
    {"piggy_bank_break_popup", PopupID::piggy_bank_break_popup},
    {"bonus_words_popup", PopupID::bonus_words_popup},
    {"teams_edit_team_popup", PopupID::teams_edit_team_popup},
    {"location_restored_popup", PopupID::location_restored_popup},
    {"store_offer_popup", PopupID::store_offer_popup},
    {"no_ads_bundle_tutorial_popup", PopupID::no_ads_bundle_tutorial_popup},
    {"seasonal_room_tasks_popup", PopupID::seasonal_room_tasks_popup},
    {"teams_tournament_main_popup", PopupID::teams_tournament_main_popup},
    {"teams_tournament_lose_popup", PopupID::teams_tournament_lose_popup},
    {"teams_tournament_win_popup", PopupID::teams_tournament_win_popup},
    {"seasonal_options_popup", PopupID::seasonal_options_popup},
    {"leaderboard_popup_teams", PopupID::leaderboard_popup_teams},
    {"no_connection_popup", PopupID::no_connection_popup},
    {"challenge_center_popup", PopupID::challenge_center_popup},
    {"challenge_center_notification_popup", PopupID::challenge_center_notification_popup},
    {"challenge_center_tutorial_popup", PopupID::challenge_center_tutorial_popup},
    {"vip_double_reward_popup", PopupID::vip_double_reward_popup},
    {"vip_subscription_offer_popup", PopupID::vip_subscription_offer_popup},
    {"saga_lock_screen_popup", PopupID::saga_lock_screen_popup},
    {"saga_main_popup", PopupID::saga_main_popup},
    {"user_profile_popup", PopupID::user_profile_popup},
    {"allow_ads_track_popup", PopupID::allow_ads_track_popup},
    {"tasks_buttons_popup", PopupID::tasks_buttons_popup},
    {"game_tooltip_popup", PopupID::game_tooltip_popup},
    {"install_for_reward_popup", PopupID::install_for_reward_popup},
    {"bees_for_rv_popup", PopupID::bees_for_rv_popup},
    {"seasonal_quest_info_popup", PopupID::seasonal_quest_info_popup},
    {"daily_chase_lobby_tooltip_popup", PopupID::daily_chase_lobby_tooltip_popup},
    {"account_deletion_confirmation_popup", PopupID::account_deletion_confirmation_popup},
    {"dormant_calendar", PopupID::dormant_calendar},
    {"rv_gift_x2_popup", PopupID::rv_gift_x2_popup},
    {"rolling_puzzle_popup", PopupID::rolling_puzzle_popup},
    {"three_po_team_gift_popup", PopupID::three_po_team_gift_popup},
    {"no_connection_violating_popup", PopupID::no_connection_violating_popup},
}};

// Checks each id against the one before it, which is enough to prove the order of the whole table.
// The test is strict, so it also proves that no id is listed twice: neighbours 4 and 4 fail just
// as 5 and 4 do.
constexpr bool Ascending() {
    // Starts at 1 because each step looks back at i - 1. A table of a single row has no pair to
    // compare and counts as ordered.
    for (std::size_t i = 1; i < Members.size(); ++i) {
        // The ids are compared as signed numbers, the same way Find compares them; the two must
        // agree, or the check would vouch for another order than the one searched.
        if (static_cast<std::int32_t>(Members[i - 1].id) >= static_cast<std::int32_t>(Members[i].id)) {
            return false;
        }
    }
    return true;
}
// Find relies on this order. In an unsorted table it could miss an id that is present, and
// ToString would then give a number in place of the name. A new row therefore goes where its value
// belongs, not at the end by habit.
static_assert(Ascending(), "the popup ids are listed in the order of their values");

// Gives the row of an id, or null when the id is not listed. The pointer leads into the constant
// table, so it stays valid and nobody has to free it.
const Member* Find(PopupID id) {
    // lower_bound stops at the first row whose id is not below the wanted one, which need not be a
    // match. With rows 3, 5 and 9, a search for 5 stops at 5, a search for 7 stops at 9, and a
    // search for 10 runs to the end.
    const auto it = std::lower_bound(Members.begin(), Members.end(), id, [](const Member& m, PopupID value) {
        return static_cast<std::int32_t>(m.id) < static_cast<std::int32_t>(value);
    });
    // The end test has to come first, since the end position must not be read. The comparison
    // after it turns the near miss (9 for a wanted 7) into null.
    return it != Members.end() && it->id == id ? &*it : nullptr;
}

} // namespace

// Takes a position in the table, not the number of an id. Counting from 0 to Count - 1 visits
// every listed id once, in ascending order of value, whatever gaps the values have.
PopupID PopupIDs::At(std::int32_t index) {
    // Negative positions are refused before the cast below, which would turn -1 into a huge
    // unsigned index. Count itself is refused too: with three rows the valid positions would be 0,
    // 1 and 2.
    if (index < 0 || index >= Count) {
        throw ArgumentOutOfRangeException("index");
    }
    return Members[static_cast<std::size_t>(index)].id;
}

// Gives a text for any id, listed or not, so log lines and tags can use it without a check of
// their own.
std::string PopupIDs::ToString(PopupID id) {
    if (const Member* member = Find(id)) {
        // The view is copied into a string of its own, so the caller may keep or change the
        // result.
        return std::string(member->name);
    }
    // An unlisted id becomes its decimal number, for example "-7" for the value -7. That text does
    // not lead back to the id, because Parse knows names only.
    return std::to_string(static_cast<std::int32_t>(id));
}

// Looks for an exact, case-sensitive match: "GDPR" is found, "gdpr" is not. An empty name gives no
// result, as no row has one. The name "none" does give a result, PopupID::none, which callers must
// tell apart from the empty optional.
std::optional<PopupID> PopupIDs::Parse(std::string_view name) {
    for (const Member& member : Members) {
        // The first match wins. Unlike the ids, the names are not checked for duplicates while
        // compiling, so a second row with the same name would never be reached from here.
        if (member.name == name) {
            return member.id;
        }
    }
    return std::nullopt;
}

// The form for callers that keep a default: `id` is written only on success, so after a false
// result it still holds what the caller put there.
bool PopupIDs::TryParse(std::string_view name, PopupID& id) {
    if (const auto parsed = Parse(name)) {
        id = *parsed;
        return true;
    }
    return false;
}

// A PopupID can hold any 32-bit number, for instance one cast from stored data, so having the type
// does not mean being listed. PopupID::none is a row like the others and counts as defined.
bool PopupIDs::IsDefined(PopupID id) {
    return Find(id) != nullptr;
}

} // namespace Corvella::Popups
