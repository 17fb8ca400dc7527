# The destinations of the two route tables ship as plain lists in data/, one
# network a line. At build time they become a generated source, so the program
# never reads them from disk. This file is both the include that sets up the
# step and, run with -P, the step itself.

if(CMAKE_SCRIPT_MODE_FILE)
  # cmake -DNETCOM=<list> -DTELECOM=<list> -DOUT=<file.cpp> -P data.cmake

  # Sets `result` to a constexpr array of the list's networks, in file order.
  # A line that is not address/prefix stops the build: it would end up in
  # every script written from the table.
  function(network_array result name file)
    file(STRINGS "${file}" lines)
    set(body "")
    set(count 0)
    set(line_number 0)
    foreach(line IN LISTS lines)
      math(EXPR line_number "${line_number} + 1")
      string(STRIP "${line}" network)
      if(network STREQUAL "")
        continue()
      endif()
      if(NOT network MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+/[0-9]+$")
        message(FATAL_ERROR "${file}:${line_number}: not a network (address/prefix): ${network}")
      endif()
      string(APPEND body "    \"${network}\",\n")
      math(EXPR count "${count} + 1")
    endforeach()
    if(count EQUAL 0)
      message(FATAL_ERROR "${file}: no networks")
    endif()
    set(${result} "constexpr std::string_view ${name}_list[] = {\n${body}};\n\n" PARENT_SCOPE)
  endfunction()

  set(code "// Generated at build time from data/netcom_routes.txt and data/telecom_routes.txt.\n")
  string(APPEND code "#include <span>\n#include <string_view>\n\nnamespace orvex::gen::route_data {\n\nnamespace {\n\n")
  network_array(netcom_array netcom "${NETCOM}")
  network_array(telecom_array telecom "${TELECOM}")
  string(APPEND code "${netcom_array}${telecom_array}")
  string(APPEND code "}  // namespace\n\n")
  string(APPEND code "std::span<const std::string_view> netcom_networks() { return netcom_list; }\n")
  string(APPEND code "std::span<const std::string_view> telecom_networks() { return telecom_list; }\n\n")
  string(APPEND code "}  // namespace orvex::gen::route_data\n")
  file(WRITE "${OUT}" "${code}")
  return()
endif()

set(orvex_route_lists
  ${PROJECT_SOURCE_DIR}/data/netcom_routes.txt
  ${PROJECT_SOURCE_DIR}/data/telecom_routes.txt)
set(orvex_route_source ${CMAKE_CURRENT_BINARY_DIR}/generated/route_networks.cpp)
add_custom_command(
  OUTPUT ${orvex_route_source}
  COMMAND ${CMAKE_COMMAND}
    -DNETCOM=${PROJECT_SOURCE_DIR}/data/netcom_routes.txt
    -DTELECOM=${PROJECT_SOURCE_DIR}/data/telecom_routes.txt
    -DOUT=${orvex_route_source}
    -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${orvex_route_lists} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Building the route tables' networks into the program"
  VERBATIM)
target_sources(orvex_core PRIVATE ${orvex_route_source})
