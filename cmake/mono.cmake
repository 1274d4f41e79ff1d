# The .NET side of the interop tests, through Debian's mono.

# rowfall_add_mono_driver(<target> EXE <name.exe> DEFINE <macro> SOURCES <driver .cs...>
#                         [MIRRORS_DIR <folder>] [MIRRORS_COMMENT <text>] [DRIVER_COMMENT <text>])
# Compiles the mirrors/*.cs of the folder (or of MIRRORS_DIR) into Assembly-CSharp.dll and the driver
# sources against it. The target gets ROWFALL_MONO and <macro> as the paths of mono and the driver; both
# are empty without mono or mcs, so a test can report itself skipped.
function(rowfall_add_mono_driver test)
  cmake_parse_arguments(A "" "EXE;DEFINE;MIRRORS_DIR;MIRRORS_COMMENT;DRIVER_COMMENT" "SOURCES" ${ARGN})
  if(NOT A_MIRRORS_DIR)
    set(A_MIRRORS_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  find_program(ROWFALL_MONO mono)
  find_program(ROWFALL_MCS mcs)
  set(mono "")
  set(driver "")
  if(ROWFALL_MONO AND ROWFALL_MCS)
    set(mono ${ROWFALL_MONO})
    file(GLOB mirrors CONFIGURE_DEPENDS ${A_MIRRORS_DIR}/mirrors/*.cs)
    # The assembly name is the game's library name: Assembly-CSharp, Version=0.0.0.0, no key.
    set(mirror_dll ${CMAKE_CURRENT_BINARY_DIR}/Assembly-CSharp.dll)
    set(driver ${CMAKE_CURRENT_BINARY_DIR}/${A_EXE})
    add_custom_command(OUTPUT ${mirror_dll}
                       COMMAND ${ROWFALL_MCS} -nologo -warnaserror -target:library -out:${mirror_dll} ${mirrors}
                       DEPENDS ${mirrors}
                       COMMENT "${A_MIRRORS_COMMENT}")
    add_custom_command(OUTPUT ${driver}
                       COMMAND ${ROWFALL_MCS} -nologo -warnaserror -r:${mirror_dll} -out:${driver} ${A_SOURCES}
                       DEPENDS ${mirror_dll} ${A_SOURCES}
                       COMMENT "${A_DRIVER_COMMENT}")
    add_custom_target(${test}_mono ALL DEPENDS ${driver})
    add_dependencies(${test} ${test}_mono)
  endif()
  target_compile_definitions(${test} PRIVATE ROWFALL_MONO="${mono}" ${A_DEFINE}="${driver}")
endfunction()
