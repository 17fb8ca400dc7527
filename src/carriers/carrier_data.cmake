# The carrier lists of data/carriers/ become a generated source, so the
# program always holds a sound copy whatever its folder holds.
set(orvex_carrier_files
  ${PROJECT_SOURCE_DIR}/data/carriers/date.txt
  ${PROJECT_SOURCE_DIR}/data/carriers/telecom-ipv4.txt
  ${PROJECT_SOURCE_DIR}/data/carriers/unicom-ipv4.txt
  ${PROJECT_SOURCE_DIR}/data/carriers/mobile-ipv4.txt)
set(orvex_carrier_source ${CMAKE_CURRENT_BINARY_DIR}/generated/carrier_data.cpp)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${orvex_carrier_source}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/make_carrier_data.py
    ${orvex_carrier_source} ${PROJECT_SOURCE_DIR}/data/carriers
  DEPENDS ${orvex_carrier_files} ${CMAKE_CURRENT_LIST_DIR}/make_carrier_data.py
  COMMENT "Building the carrier lists into the program"
  VERBATIM)
target_sources(orvex_core PRIVATE ${orvex_carrier_source})

# The same files, with the licence that goes with them, in the program
# folder: bin/carriers/ in the build tree, carriers/ where installed.
set(orvex_carrier_folder_files ${orvex_carrier_files} ${PROJECT_SOURCE_DIR}/data/carriers/LICENSE)
set(orvex_carrier_folder_out "")
foreach(file IN LISTS orvex_carrier_folder_files)
  get_filename_component(name ${file} NAME)
  set(out ${CMAKE_BINARY_DIR}/bin/carriers/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${out}
    DEPENDS ${file} VERBATIM)
  list(APPEND orvex_carrier_folder_out ${out})
endforeach()
add_custom_target(orvex_carrier_folder ALL DEPENDS ${orvex_carrier_folder_out})
add_dependencies(orvex_core orvex_carrier_folder)
install(FILES ${orvex_carrier_folder_files} DESTINATION carriers)
