# cmake -DOUT=<header> -DFILES=<a|b|...> -P HashSources.cmake: one hash of the files' names and
# contents (not their folders, so every checkout of the same sources agrees).
string(REPLACE "|" ";" files "${FILES}")
set(listing "")
foreach(f IN LISTS files)
  get_filename_component(name "${f}" NAME)
  file(SHA256 "${f}" h)
  list(APPEND listing "${name} ${h}")
endforeach()
list(SORT listing)
string(SHA256 total "${listing}")
file(WRITE "${OUT}" "#pragma once\n// Made by the build (art/HashSources.cmake) from the painters' sources.\n#define ROWFALL_ART_SOURCES_HASH \"${total}\"\n")
