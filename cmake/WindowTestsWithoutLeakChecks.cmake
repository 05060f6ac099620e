# Read by CTest after one test executable's discovered tests (configured per executable by tillora_tests, in the
# fuzz tree only). The tests that open real windows (the game's window sessions among them) run with LeakSanitizer's
# checks off: the display libraries keep what they allocate. Every other sanitizer option is the run's own
# (ASAN_OPTIONS of the asan test preset), so the options are written in one place.
# A suite whose name ends in WindowSession (WindowSession, BoosterWindowSession, DailyWordWindowSession) runs the
# game in a window; so does every session test named TheWindow... (the ads', the store's, the saga's...).
set(tillora_window_tests
    "^WindowFrontEndTest\\.|WindowSession\\.|^FarmWindowTest\\.|ScreenshotTest\\.|SessionTest\\.TheWindow")
set(tillora_window_asan_options "$ENV{ASAN_OPTIONS}")
if(tillora_window_asan_options MATCHES "detect_leaks=[0-9]")
  string(REGEX REPLACE "detect_leaks=[0-9]" "detect_leaks=0" tillora_window_asan_options "${tillora_window_asan_options}")
elseif(tillora_window_asan_options STREQUAL "")
  set(tillora_window_asan_options "detect_leaks=0")
else()
  string(APPEND tillora_window_asan_options ":detect_leaks=0")
endif()
foreach(tillora_window_test IN LISTS @TILLORA_TEST_LIST@)
  if(tillora_window_test MATCHES "${tillora_window_tests}")
    set_tests_properties("${tillora_window_test}" PROPERTIES ENVIRONMENT
                         "TILLORA_RESOURCES_DIR=@TILLORA_RESOURCES_DIR@;ASAN_OPTIONS=${tillora_window_asan_options}")
  endif()
endforeach()
