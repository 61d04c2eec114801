# The boundaries of the code: services/ is the library below the game and includes nothing of
# it; engine/, the searching engine, includes only its own headers and the system's (no game
# folder, no services, no SDL); and no game folder reaches SDL, which stays behind sdl_display and
# sdl_input. Run by the build:
#   cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P tools/check_layers.cmake
# It fails, naming every offending line, when the boundary is crossed.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()

set(offences "")

file(GLOB service_files "${SOURCE_DIR}/services/*.h" "${SOURCE_DIR}/services/*.cpp")
foreach(path ${service_files})
  file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"services/")
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${path}")
      string(APPEND offences "  ${name}: ${line}\n")
    endif()
  endforeach()
endforeach()

file(GLOB engine_files "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp")
foreach(path ${engine_files})
  file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    # Quoted includes must be the engine's own; angle ones must not be SDL's.
    if((line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"" AND NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"engine/")
       OR line MATCHES "^[ \t]*#[ \t]*include[ \t]*<SDL")
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${path}")
      string(APPEND offences "  ${name}: ${line}\n")
    endif()
  endforeach()
endforeach()

foreach(folder core render opponent screens)
  file(GLOB game_files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(path ${game_files})
    file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|services/sdl_)")
    foreach(line ${includes})
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${path}")
      string(APPEND offences "  ${name}: ${line}\n")
    endforeach()
  endforeach()
endforeach()

# The rules and move input are below the opponents: what searches (the hint too) stays in opponent/.
file(GLOB rule_files "${SOURCE_DIR}/core/move_rules.*" "${SOURCE_DIR}/core/move_input.*")
foreach(path ${rule_files})
  file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"opponent/")
  foreach(line ${includes})
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${path}")
    string(APPEND offences "  ${name}: ${line}\n")
  endforeach()
endforeach()

if(offences)
  message(FATAL_ERROR "services/ may include only services/ headers, engine/ only engine/ headers, "
                      "the game folders never SDL or services/sdl_*, and the rules and move input "
                      "nothing of opponent/:\n${offences}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
