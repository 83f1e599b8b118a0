# nlohmann/json (Debian: nlohmann-json3-dev) as the target ombrivax_nlohmann_json.
# It is headers alone, so a cross build takes the host's: those, and none of
# the host's other headers.
if(CMAKE_CROSSCOMPILING)
  find_path(OMBRIVAX_HOST_JSON_INCLUDE nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(ombrivax_json_include ${PROJECT_BINARY_DIR}/host-json)
  file(MAKE_DIRECTORY ${ombrivax_json_include})
  file(CREATE_LINK ${OMBRIVAX_HOST_JSON_INCLUDE}/nlohmann ${ombrivax_json_include}/nlohmann SYMBOLIC)
else()
  find_path(ombrivax_json_include nlohmann/json.hpp REQUIRED)
endif()
add_library(ombrivax_nlohmann_json INTERFACE)
target_include_directories(ombrivax_nlohmann_json SYSTEM INTERFACE ${ombrivax_json_include})
