# tessaro_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [APP GUI|WIDGETS] [SANITIZE])
# One CTest test per executable, all with the one main of tests/support/TestMain.cpp:
# APP GUI gives the tests a GUI application (fonts, printers, images), APP WIDGETS a
# widget application (windows). Windows run headless, settings go to a scratch folder.
# SANITIZE marks the tests that ./test also runs in the sanitizer build (label
# "sanitize", built by the target sanitizer_tests).
if(NOT TARGET sanitizer_tests)
  add_custom_target(sanitizer_tests)
endif()

find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Test)

# Readers the tests check our outputs with, found once for every test.
find_program(TESSARO_ZBARIMG_CMD zbarimg)
if(NOT TESSARO_ZBARIMG_CMD)
  message(FATAL_ERROR "zbarimg not found: run scripts/install-deps (zbar-tools)")
endif()

function(tessaro_add_test)
  cmake_parse_arguments(T "SANITIZE" "NAME;APP" "SOURCES;LIBS" ${ARGN})
  if(NOT T_APP)
    set(app_kind 0)
  elseif(T_APP STREQUAL "GUI")
    set(app_kind 1)
  elseif(T_APP STREQUAL "WIDGETS")
    set(app_kind 2)
  else()
    message(FATAL_ERROR "tessaro_add_test(${T_NAME}): APP must be GUI or WIDGETS, not ${T_APP}")
  endif()
  add_executable(${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Qt6::Core)
  if(app_kind EQUAL 1)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Gui)
  elseif(app_kind EQUAL 2)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Widgets)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  # Failures print Qt strings as text everywhere.
  target_compile_options(${T_NAME} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h)
  target_compile_definitions(${T_NAME} PRIVATE
    TESSARO_TEST_APP=${app_kind}
    TESSARO_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TESSARO_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    TESSARO_ZBARIMG="${TESSARO_ZBARIMG_CMD}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${T_NAME};LC_ALL=C.UTF-8"
    TIMEOUT 600)
  if(T_SANITIZE)
    set_tests_properties(${T_NAME} PROPERTIES LABELS sanitize)
    add_dependencies(sanitizer_tests ${T_NAME})
  endif()
endfunction()
