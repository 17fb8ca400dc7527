# RouterOS 7 command trees ship as JSON in data/routeros/. At build time they
# become one generated source of flat arrays, so the program never parses
# JSON. Trees are listed oldest release first.
set(orvex_command_trees
  ${PROJECT_SOURCE_DIR}/data/routeros/7.20.8.json
  ${PROJECT_SOURCE_DIR}/data/routeros/7.24.json)
set(orvex_command_tree_source ${CMAKE_CURRENT_BINARY_DIR}/generated/command_trees.cpp)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${orvex_command_tree_source}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/make_command_trees.py
    ${orvex_command_tree_source} ${orvex_command_trees}
  DEPENDS ${orvex_command_trees} ${CMAKE_CURRENT_LIST_DIR}/make_command_trees.py
  COMMENT "Building the RouterOS command trees into the program"
  VERBATIM)
target_sources(orvex_core PRIVATE ${orvex_command_tree_source})
