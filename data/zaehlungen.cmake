# Counts the words of texts that Debian ships in one language and writes
# the word-frequency tiers the proposal search ranks by to ZIEL, through
# WERKZEUG (wortwart-stufen). SPRACHE de: the German manual pages and
# fortune files (packages manpages-de, fortunes-de); en: the English ones
# (manpages, manpages-dev, fortunes, fortunes-min). Only the words of LISTE
# (a Debian word list, UTF-8) are kept. With STUFEN (a tier file, such as
# the one made from SCOWL), its tiers stay first and the counted tier
# follows each as a second digit. The manual pages are unpacked into
# ZIEL.txt first, which is removed afterwards. With no text to be found,
# STUFEN is left as it is, and without STUFEN ZIEL is written empty (no
# tiers).
if(SPRACHE STREQUAL "de")
  set(pakete manpages-de fortunes-de)
  set(seiten "^/usr/share/man/de/man[^/]*/[^/]+\\.gz$")
  set(sprueche "^/usr/share/games/fortunes/de/[^/.]+$")
else()
  set(pakete manpages manpages-dev fortunes fortunes-min)
  set(seiten "^/usr/share/man/man[^/]*/[^/]+\\.gz$")
  set(sprueche "^/usr/share/games/fortunes/[^/.]+$")
endif()
set(texte "")
set(gepackt "")
foreach(paket ${pakete})
  execute_process(COMMAND dpkg -L ${paket} OUTPUT_VARIABLE dateien RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    continue()
  endif()
  string(REPLACE "\n" ";" dateien "${dateien}")
  foreach(datei ${dateien})
    if(IS_DIRECTORY "${datei}" OR IS_SYMLINK "${datei}" OR NOT EXISTS "${datei}")
      continue()
    endif()
    if(datei MATCHES "${seiten}")
      list(APPEND gepackt "${datei}")
    elseif(datei MATCHES "${sprueche}")
      list(APPEND texte "${datei}")
    endif()
  endforeach()
endforeach()
if(gepackt)
  execute_process(COMMAND gzip -dc ${gepackt} OUTPUT_FILE "${ZIEL}.txt" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip could not unpack the manual pages of ${pakete}")
  endif()
  list(APPEND texte "${ZIEL}.txt")
endif()
if(NOT texte)
  # Packages installed without their files (a system that leaves out
  # manual pages): the tiers stay as they are, or there are none.
  message(WARNING "No text of ${pakete} found to count words in; proposals are ranked without these counts")
  if(NOT STUFEN)
    file(WRITE "${ZIEL}" "")
  endif()
  return()
endif()
set(andere "")
if(STUFEN)
  set(andere -t "${STUFEN}")
endif()
execute_process(COMMAND "${WERKZEUG}" -w "${LISTE}" ${andere} "${ZIEL}" ${texte} RESULT_VARIABLE rc)
file(REMOVE "${ZIEL}.txt")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "wortwart-stufen could not write ${ZIEL}")
endif()
