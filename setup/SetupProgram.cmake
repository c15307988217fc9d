# The Setup program's behaviour on top of its window: start-up, close, hand-over, editors,
# analysis controls and tab shortcuts (library for tests), and the program itself.
add_library(zorva_setup_program STATIC
  AnalysisControls.cpp
  EditorRules.cpp
  Editors.cpp
  FitMark.cpp
  SetupProgram.cpp
  SetupStartup.cpp
  SetupTitle.cpp
  TabShortcuts.cpp
  SensorsChooser.cpp
  SourceMenu.cpp
  pages/CoolingEditors.cpp
  pages/GeneralEditors.cpp
  pages/PowerEditors.cpp
  pages/TemperatureEditors.cpp
)
target_include_directories(zorva_setup_program PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zorva_setup_program PUBLIC zorva_setup zorva_monitor zorva_readings_open zorva_settings zorva_platform zorva_chip
                                                 Qt6::Widgets)

add_executable(Zorvamonitor main.cpp)
target_link_libraries(Zorvamonitor PRIVATE zorva_setup_program zorva_platform zorva_settings)
