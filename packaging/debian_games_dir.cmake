# Run by CPack on the staged files before it packs them: Debian keeps the programs of its games
# section in /usr/games, where every other installation keeps them in bin/.
file(GLOB staged_usr LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr")
foreach(usr IN LISTS staged_usr)
  if(IS_DIRECTORY "${usr}/bin")
    file(RENAME "${usr}/bin" "${usr}/games")
  endif()
endforeach()
