# Shared compile options and the one way each subsystem folder is declared.

add_library(trelk_options INTERFACE)
target_compile_options(trelk_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(TRELK_WERROR)
  target_compile_options(trelk_options INTERFACE -Werror)
endif()
if(TRELK_SANITIZE)
  # UBSan's null and alignment checks are left out: AddressSanitizer already
  # reports a null dereference, the wire coder reads unaligned bytes through
  # memcpy only, and the two checks cost a third of the build's time.
  target_compile_options(trelk_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize=alignment,null
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(trelk_options INTERFACE -fsanitize=address,undefined)
endif()
if(TRELK_BUILD_FUZZ)
  # clang 14 cannot build coroutines with -fsanitize=function under the
  # fuzzer's coverage ("Cannot represent a difference across sections").
  target_compile_options(trelk_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(trelk_options INTERFACE -fsanitize=address,undefined)
endif()

# Tiers, lowest first. A library links only libraries of its own or a lower
# tier. The deterministic battle tier sits below the platform tier, so it links
# nothing of it: no platform backend, HTTP, files or tasks, only the interfaces
# that the core declares.
#   core      foundation, player_records, the platform interfaces
#   battle    gameconfig (messages and lookups), model, simulation, spells,
#             items, ai, modes
#   platform  platform (the backends), gameconfig_loading
#   online    net, player, proto, battleclient, wiring (it registers the
#             player model's kinds)
#   client    shell, ui, presentation, hud, screens, resources/templates
#   devtools  the developer tools
#   apps      the executables
set(TRELK_TIERS core battle platform online client devtools apps)
# A tier may be cut into layers, lowest first; each of its libraries names its
# layer and links only libraries of its own or a lower layer. The client's:
#   shell      the start-up, the global context and its services' front
#   ui         ui/: media, animation, widgets, dialogs, bars, hero widgets
#   home       the home and login screens, and the cards every screen places
#   hud        presentation/ (the battle's world and views) and hud/
#   screens    the other screens (heroes, profile, gacha, shop, social,
#              progress, alliance, lobby)
#   templates  resources/templates, which builds every screen
set(TRELK_LAYERS_client shell ui home hud screens templates)
# Outside packages that belong to the platform tier: a library below it may not
# link them directly either.
set(TRELK_PLATFORM_PACKAGES
  CURL::libcurl nlohmann_json::nlohmann_json BZip2::BZip2 OpenSSL::SSL OpenSSL::Crypto
  PkgConfig::TRELK_PANGOCAIRO PkgConfig::TRELK_SDL2 PkgConfig::TRELK_SDL2_MIXER PkgConfig::TRELK_X11)

# Shared subsystem libraries keep a debug build small: each of the many test
# executables then holds its own code only, not a copy of every layer below it.
# Testing libraries stay static, so that GoogleTest, which they link, has one
# copy per executable.
if(TRELK_SHARED_LIBS)
  set(TRELK_LIBRARY_KIND SHARED)
else()
  set(TRELK_LIBRARY_KIND STATIC)
endif()

set_property(GLOBAL PROPERTY TRELK_LIBRARIES "")
set_property(GLOBAL PROPERTY TRELK_TESTING_LIBRARIES "")

# trelk_subsystem(<name> TIER <tier> [LAYER <layer>] [DEPS <libs>...]
#                 [TEST_DEPS <libs>...] [TESTING_DEPS <libs>...])
# Builds trelk_<name> from every .cpp below the current folder except tests/,
# testing/ and folders that have a CMakeLists.txt of their own (a nested
# subsystem), and trelk_<name>_tests from tests/*.cpp, registered with CTest.
function(trelk_subsystem name)
  cmake_parse_arguments(ARG "" "TIER;LAYER" "DEPS;TEST_DEPS;TESTING_DEPS" ${ARGN})
  if(NOT ARG_TIER)
    message(FATAL_ERROR "trelk_${name}: no TIER given (one of: ${TRELK_TIERS})")
  endif()
  if(NOT ARG_TIER IN_LIST TRELK_TIERS)
    message(FATAL_ERROR "trelk_${name}: unknown TIER ${ARG_TIER} (one of: ${TRELK_TIERS})")
  endif()
  if(DEFINED TRELK_LAYERS_${ARG_TIER})
    list(JOIN TRELK_LAYERS_${ARG_TIER} " " tier_layers)
    if(NOT ARG_LAYER)
      message(FATAL_ERROR "trelk_${name}: no LAYER given (tier ${ARG_TIER}: one of ${tier_layers})")
    endif()
    if(NOT ARG_LAYER IN_LIST TRELK_LAYERS_${ARG_TIER})
      message(FATAL_ERROR
        "trelk_${name}: unknown LAYER ${ARG_LAYER} (tier ${ARG_TIER}: one of ${tier_layers})")
    endif()
  elseif(ARG_LAYER)
    message(FATAL_ERROR "trelk_${name}: tier ${ARG_TIER} has no layers")
  endif()
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  # Relative paths, so that a checkout below a folder named tests/ keeps its sources.
  file(GLOB_RECURSE rel_srcs CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*.cpp")
  list(FILTER rel_srcs EXCLUDE REGEX "(^|/)(tests|testing)/")
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*/CMakeLists.txt")
  set(srcs "")
  foreach(src IN LISTS rel_srcs)
    set(own TRUE)
    foreach(list_file IN LISTS nested)
      get_filename_component(nested_dir "${list_file}" DIRECTORY)
      string(FIND "${src}" "${nested_dir}/" at)
      if(at EQUAL 0)
        set(own FALSE)
        break()
      endif()
    endforeach()
    if(own)
      list(APPEND srcs "${dir}/${src}")
    endif()
  endforeach()
  if(srcs)
    add_library(trelk_${name} ${TRELK_LIBRARY_KIND} ${srcs})
    set(scope PUBLIC)
  else()
    add_library(trelk_${name} INTERFACE)  # headers only, so far
    set(scope INTERFACE)
  endif()
  target_include_directories(trelk_${name} ${scope} "${PROJECT_SOURCE_DIR}")
  target_link_libraries(trelk_${name} ${scope} trelk_options ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY TRELK_LIBRARIES trelk_${name})
  file(RELATIVE_PATH rel_dir "${CMAKE_SOURCE_DIR}" "${dir}")
  set_property(GLOBAL PROPERTY TRELK_TIER_trelk_${name} "${ARG_TIER}")
  set_property(GLOBAL PROPERTY TRELK_LAYER_trelk_${name} "${ARG_LAYER}")
  set_property(GLOBAL PROPERTY TRELK_DIR_trelk_${name} "${rel_dir}")
  set_property(GLOBAL PROPERTY TRELK_DEPS_trelk_${name} "${ARG_DEPS}")
  # Tests also reach what the testing library links.
  set_property(GLOBAL PROPERTY TRELK_TEST_DEPS_trelk_${name} "${ARG_TEST_DEPS};${ARG_TESTING_DEPS}")

  # testing/: fixtures and test messages shared by tests, benchmarks and fuzz
  # targets (trelk_<name>_testing).
  file(GLOB testing_srcs CONFIGURE_DEPENDS "${dir}/testing/*.cpp")
  set(testing_lib "")
  if(testing_srcs)
    add_library(trelk_${name}_testing STATIC ${testing_srcs})
    target_link_libraries(trelk_${name}_testing PUBLIC trelk_${name} ${ARG_TESTING_DEPS})
    set_property(GLOBAL APPEND PROPERTY TRELK_TESTING_LIBRARIES trelk_${name}_testing)
    set(testing_lib trelk_${name}_testing)
  endif()

  file(GLOB test_srcs CONFIGURE_DEPENDS "${dir}/tests/*.cpp")
  if(TRELK_BUILD_TESTS AND test_srcs)
    add_executable(trelk_${name}_tests ${test_srcs})
    target_link_libraries(trelk_${name}_tests PRIVATE
      trelk_${name} ${testing_lib} ${ARG_TEST_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(trelk_${name}_tests PRIVATE
      TRELK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # A parameterised case is named by its suite's name generator alone, not
    # by the printed value of its parameter.
    gtest_discover_tests(trelk_${name}_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
      PROPERTIES TIMEOUT 300)
  endif()
endfunction()

function(_trelk_json_list out)
  set(items "")
  foreach(item IN LISTS ARGN)
    string(REPLACE "\\" "\\\\" item "${item}")
    string(REPLACE "\"" "\\\"" item "${item}")
    list(APPEND items "\"${item}\"")
  endforeach()
  list(JOIN items ", " joined)
  set(${out} "[${joined}]" PARENT_SCOPE)
endfunction()

# Where a library stands: its tier, and its layer where the tier has layers.
function(_trelk_level lib out_level out_place)
  get_property(tier GLOBAL PROPERTY TRELK_TIER_${lib})
  get_property(layer GLOBAL PROPERTY TRELK_LAYER_${lib})
  if(layer)
    set(${out_level} "${tier}/${layer}" PARENT_SCOPE)
    set(${out_place} "tier ${tier}, layer ${layer}" PARENT_SCOPE)
  else()
    set(${out_level} "${tier}" PARENT_SCOPE)
    set(${out_place} "tier ${tier}" PARENT_SCOPE)
  endif()
endfunction()

# Run once every folder is read: refuses a link edge that breaks the tiers or
# layers and writes the table that scripts/check_layers.py reads
# (<build>/trelk_layers.json).
function(_trelk_finish_layers)
  get_property(libs GLOBAL PROPERTY TRELK_LIBRARIES)
  list(FIND TRELK_TIERS platform platform_rank)
  # Every tier and layer in one order, lowest first.
  set(levels "")
  set(layers_json "")
  foreach(tier IN LISTS TRELK_TIERS)
    if(DEFINED TRELK_LAYERS_${tier})
      foreach(layer IN LISTS TRELK_LAYERS_${tier})
        list(APPEND levels "${tier}/${layer}")
      endforeach()
      _trelk_json_list(tier_layers_json ${TRELK_LAYERS_${tier}})
      list(APPEND layers_json "\"${tier}\": ${tier_layers_json}")
    else()
      list(APPEND levels "${tier}")
    endif()
  endforeach()
  list(JOIN layers_json ", " layers_json)
  set(errors "")
  set(entries "")
  foreach(lib IN LISTS libs)
    get_property(tier GLOBAL PROPERTY TRELK_TIER_${lib})
    get_property(layer GLOBAL PROPERTY TRELK_LAYER_${lib})
    _trelk_level(${lib} level place)
    list(FIND levels "${level}" level_rank)
    get_property(dir GLOBAL PROPERTY TRELK_DIR_${lib})
    get_property(deps GLOBAL PROPERTY TRELK_DEPS_${lib})
    get_property(test_deps GLOBAL PROPERTY TRELK_TEST_DEPS_${lib})
    list(FIND TRELK_TIERS "${tier}" rank)
    set(lib_deps "")
    set(packages "")
    foreach(dep IN LISTS deps)
      if(dep IN_LIST libs)
        _trelk_level(${dep} dep_level dep_place)
        list(FIND levels "${dep_level}" dep_rank)
        if(dep_rank GREATER level_rank)
          string(APPEND errors "\n  ${lib} (${place}) links ${dep} (${dep_place})")
        endif()
        list(APPEND lib_deps "${dep}")
      elseif(dep MATCHES "^trelk_")
        string(APPEND errors "\n  ${lib} links ${dep}, which is no subsystem library")
      else()
        if(dep IN_LIST TRELK_PLATFORM_PACKAGES AND rank LESS platform_rank)
          string(APPEND errors
            "\n  ${lib} (tier ${tier}) links ${dep}, a package of the platform tier")
        endif()
        list(APPEND packages "${dep}")
      endif()
    endforeach()
    _trelk_json_list(deps_json ${lib_deps})
    _trelk_json_list(test_deps_json ${test_deps})
    _trelk_json_list(packages_json ${packages})
    get_target_property(lib_type ${lib} TYPE)
    set(sources "")
    if(NOT lib_type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(abs_sources ${lib} SOURCES)
      foreach(src IN LISTS abs_sources)
        file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${src}")
        list(APPEND sources "${rel}")
      endforeach()
    endif()
    _trelk_json_list(sources_json ${sources})
    list(APPEND entries "    \"${lib}\": {\"tier\": \"${tier}\", \"layer\": \"${layer}\", \"dir\": \"${dir}\", \
\"deps\": ${deps_json}, \"test_deps\": ${test_deps_json}, \
\"packages\": ${packages_json}, \"sources\": ${sources_json}}")
  endforeach()
  if(errors)
    list(JOIN levels " < " order)
    message(FATAL_ERROR "A library links only libraries of its own or a lower tier and layer "
      "(${order}), and nothing below the platform tier links its packages:${errors}")
  endif()
  _trelk_json_list(tiers_json ${TRELK_TIERS})
  _trelk_json_list(platform_packages_json ${TRELK_PLATFORM_PACKAGES})
  list(JOIN entries ",\n" entries)
  file(WRITE "${CMAKE_BINARY_DIR}/trelk_layers.json" "{
  \"tiers\": ${tiers_json},
  \"layers\": {${layers_json}},
  \"platform_packages\": ${platform_packages_json},
  \"libraries\": {
${entries}
  }
}
")
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _trelk_finish_layers)
