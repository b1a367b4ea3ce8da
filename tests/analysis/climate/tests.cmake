# Snow and wind calculators: formulas, command line, map and dialogs.
find_package(Qt6 REQUIRED COMPONENTS Test)

tessaro_add_test(NAME climate_formulas_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SnowLoadTest.cpp ${CMAKE_CURRENT_LIST_DIR}/WindLoadTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ClimateCliTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ZoneMapTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PlacesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/EditionTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ClimateCliEditionTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ClimateRecordsTest.cpp
  LIBS climate)

tessaro_add_test(NAME climate_dialogs_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SnowDialogTest.cpp ${CMAKE_CURRENT_LIST_DIR}/WindDialogTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ClimateDialogEditionTest.cpp
  LIBS climate_ui Qt6::Test)

# Pictures of the calculators' tabs in both editions, to look at (not a test).
add_executable(climate_dialog_shots ${CMAKE_CURRENT_LIST_DIR}/ClimateShots.cpp)
target_link_libraries(climate_dialog_shots PRIVATE climate_ui)
