# The folder's long tests with their cost: about their seconds in the thread sanitizer's tree, the slowest
# (read by CTest after the discovered tests, see tillora_tests). A parallel run starts them first, the costliest
# before the others, so that none starts late and becomes the run's tail; the short ones fill the gaps. A name
# that a tree does not build is ignored there. Rough figures do: only their order matters.
set(tillora_app_test_costs
    "ChoicesScreenshotTest.TheScreenshotOfTheFountainsChoicesShowsTheOptionsInTheirTints" 220
    "StorySessionTest.ATasksStoryAsksTheNameOffersAChoiceRunsOnTheFarmAndPaysItsCoinsWhichAreSaved" 30
    "SeasonalRoomScreenshotTest.TheRoomShowsItsTaskHintWayBackAndButtonsInTheirColours" 62
    "MainRoadSessionTest.ANewPlayerPlaysFiveLevelsBuysTwoTasksWithTheirStoriesAndFindsThemAllAfterARestart" 45
    "FarmPopupsSessionTest.ARestoredLocationShowsItsPopupThenItsRewardIsGranted" 27
    "LobbyTaskSessionTest.AWonLevelShowsTheNewBalanceOnTheTaskButtonAndTheRowsBuyTheTaskByName" 26
    "LevelCompletedScreenshotTest.TheScreenshotOfThePopupAfterTheSixthLevelShowsItsPanelTaskCardAndButtons" 39
    "FarmChoicesSessionTest.ABoughtTaskListsItsChoicesPreviewsTheTypedOneAndPaysAndSavesItOnOk" 18
    "LobbySessionTest.ANewPlayersLobbyFollowsWonLevelsATaskAndTheMapAndIsTheSameAfterARestart" 28
    "LevelCompletedSessionTest.TheRewardComesOnTheFarmUntilTheFifthLevelAndThePopupAfterTheSixthStartsTheSeventh" 27
    "SeasonalRoomSessionTest.TheRoomIsEnteredFromTheFarmItsTasksAreBoughtOneAtATimeAndItsProgressIsKept" 27
    "FarmTutorialScreenshotTest.TheTasksButtonIsLiftedOverTheDimmedLobby" 26
    "BoosterWindowSession.TheScreenshotOfTheSecondLevelShowsTheHammerButtonAboveTheWheel" 25
    "SaveBackupSessionTest.RestoringTheBackupReloadsTheBackedUpFarmAndLobbyWithoutARestart" 25
    "MainRoadSessionTest.ALevelLeftByAQuitStartsAfreshBeforeTheFifthLevelAndGoesOnAsItWasLeftFromItOn" 24
    "MainRoadSessionTest.TheFirstFarmsLastTaskDoneTheTaskButtonTakesThePlayerToTheNextFarm" 22
    "LobbyTaskSessionTest.AWonLevelShowsTheTaskButtonsOverTheFarmAndOneLeadsToTheTaskTabThatBuysIt" 21
    "FarmSwitchSessionTest.ATaskBoughtOnTheSecondFarmRunsAndIsSavedAndTheFirstFarmGoesOnWhenSwitchedBack" 20
    "RechoiceSessionTest.HoldingARestoredObjectReopensItsChoicesWithTheCurrentOneFreeAndSavesAtTheEnd" 20
    "PlaySessionTest.TheFirstTwoLevelsArePlayedToTheirEndAndTheNextSessionResumesFromTheSave" 18
    "StorySessionTest.ATasksStorySkippedOnItsFirstLineStillAsksItsPromptsAndKeepsItsRewards" 17
    "LevelTutorialScreenshotTest.TheWordsTutorialDimsAllButTheWheelAndTheLiftedTiles" 17
    "WindowSession.TheScreenshotOfALevelInProgressShowsTheLevelScreenWithTheFoundTiles" 16)
# The kill shards, one player each.
foreach(shard RANGE 7)
  list(APPEND tillora_app_test_costs
       "Shards/GameKillSessionTest.EveryRestartAfterAKillReachesTheGameAndKeepsWhatTheSaveHeld/${shard}" 65)
endforeach()
# The damaged configuration's boots, about thirty a case.
foreach(damage UnknownKeys WrongTypes PastDates FarFutureDates NegativeAmounts)
  foreach(group Store Promotions Ads TimedRewards LevelEvents InLevelRewards ChallengesAndDailyPuzzle)
    list(APPEND tillora_app_test_costs
         "Damages/DamagedConfigurationBootTest.EachDamagedDataSetLeavesEveryFeatureInPlaceAndNoBalanceBelowZero/${damage}_${group}"
         30)
  endforeach()
endforeach()
# The road's kill shards, one path each (the daily bonus's and the videos' run longest).
foreach(shard CoinPack1 CoinPack2 CoinPackRewardPopup1 CoinPackRewardPopup2 Video VideoClosed PiggyBreak1 PiggyBreak2
              DailyBonusOpened)
  list(APPEND tillora_app_test_costs
       "Paths/RoadKillSessionTest.AKillAtAnyMomentNeverPaysTwiceNorLosesAPaidOrPresentedReward/${shard}" 100)
endforeach()
foreach(shard DailyBonusCollected VideoRewardPopup)
  list(APPEND tillora_app_test_costs
       "Paths/RoadKillSessionTest.AKillAtAnyMomentNeverPaysTwiceNorLosesAPaidOrPresentedReward/${shard}" 180)
endforeach()
list(APPEND tillora_app_test_costs
     "EventLogSessionTest.BatchesKeptBySessionsWithoutAnAddressAreUploadedAndDeletedByAStartWithOne" 100)
list(LENGTH tillora_app_test_costs tillora_app_test_cost_count)
math(EXPR tillora_app_test_cost_last "${tillora_app_test_cost_count} - 1")
foreach(at RANGE 0 ${tillora_app_test_cost_last} 2)
  math(EXPR cost_at "${at} + 1")
  list(GET tillora_app_test_costs ${at} test_name)
  list(GET tillora_app_test_costs ${cost_at} test_cost)
  set_tests_properties("${test_name}" PROPERTIES COST ${test_cost})
endforeach()
