# The Qt stage, in a target of its own so that the runner reaches Qt only through it.
add_library(norvanta_scenario_qt STATIC qt_stage.cpp)
target_link_libraries(norvanta_scenario_qt PUBLIC norvanta_ui PRIVATE norvanta_scenario norvanta_qt norvanta_support_qt norvanta_warnings)
