# Installs the build into a fresh prefix and checks the English sample with
# the installed program, with SPELLPATH unset: it must find its lists in
# <prefix>/share/wortwart and report exactly the sample's typos.
# Called by ctest with -DBAUORT=<build dir> -DQUELLEN=<source dir>.
if(NOT EXISTS "${BAUORT}/bin/wortweng.lst")
  message("wortweng.lst was not generated; nothing to install")
  return()  # ctest counts exit code 0 with this line as skipped, see SKIP_REGULAR_EXPRESSION
endif()

# One fixed scratch folder in the build tree, emptied first, so a failed
# run leaves at most this one behind.
set(ziel "${BAUORT}/installtest")
file(REMOVE_RECURSE "${ziel}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BAUORT}" --prefix "${ziel}/prefix"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

foreach(datei bin/wortwart bin/wortwart-de bin/wortwart-liste
              share/wortwart/wortwart.lst share/wortwart/wortweng.lst
              share/wortwart/wortwart.lst.abbild share/wortwart/wortweng.lst.abbild share/wortwart/wortwart.key
              share/wortwart/wortwart.dat share/wortwart/wortwart.end share/wortwart/wortweng.end
              share/wortwart/wortwart.vor share/wortwart/wortweng.vor share/man/man1/wortwart.1
              share/man/man1/wortwart-de.1 share/man/man1/wortwart-liste.1)
  if(NOT EXISTS "${ziel}/prefix/${datei}")
    message(FATAL_ERROR "not installed: ${datei}")
  endif()
endforeach()

file(MAKE_DIRECTORY "${ziel}/arbeit")
file(COPY "${QUELLEN}/examples/english.tex" "${QUELLEN}/examples/english-chapter.tex"
  DESTINATION "${ziel}/arbeit")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=SPELLPATH "${ziel}/prefix/bin/wortwart" english /q
  WORKING_DIRECTORY "${ziel}/arbeit" RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)

# The British list (built when wbritish-large is installed), chosen with
# SPELLPATH, from the installed data directory and from the build's bin
# folder; without SPELLPATH ("-") the American list is the default.
file(WRITE "${ziel}/arbeit/farbe.tex" "colour color behaviour behavior\n")
set(faelle "${ziel}/prefix/bin/wortwart|-|colour,behaviour")
if(EXISTS "${BAUORT}/bin/british/wortweng.lst")
  foreach(datei wortweng.lst wortweng.end wortweng.vor wortwart.key wortwart.dat)
    if(NOT EXISTS "${ziel}/prefix/share/wortwart/british/${datei}")
      message(FATAL_ERROR "not installed: share/wortwart/british/${datei}")
    endif()
  endforeach()
  list(APPEND faelle
    "${ziel}/prefix/bin/wortwart|${ziel}/prefix/share/wortwart/british|color,behavior"
    "${BAUORT}/bin/wortwart|${BAUORT}/bin/british|color,behavior")
endif()
foreach(fall ${faelle})
  string(REPLACE "|" ";" fall "${fall}")
  list(GET fall 0 programm)
  list(GET fall 1 listen)
  list(GET fall 2 unbekannt)
  if(NOT listen STREQUAL "-")
    set(umgebung "SPELLPATH=${listen}")
  else()
    set(umgebung "--unset=SPELLPATH")
  endif()
  file(REMOVE "${ziel}/arbeit/pruef")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${umgebung} "${programm}" farbe /e /c pruef
    WORKING_DIRECTORY "${ziel}/arbeit" RESULT_VARIABLE rc2 OUTPUT_QUIET ERROR_VARIABLE fehler2)
  file(STRINGS "${ziel}/arbeit/pruef" gemeldet2)
  string(REPLACE "," ";" erwartet2 "${unbekannt}")
  if(NOT rc2 EQUAL 0 OR NOT "${gemeldet2}" STREQUAL "${erwartet2}")
    message(FATAL_ERROR "${programm} with lists '${listen}': exit code ${rc2}, reported '${gemeldet2}', "
      "expected '${erwartet2}'\n${fehler2}")
  endif()
endforeach()

# The German lists' whole-word list (built when scowl is installed): the
# installed German program knows an English word alone, never as a part.
if(EXISTS "${BAUORT}/bin/wortwart.gnz")
  foreach(datei wortwart.gnz wortwart.gnz.abbild)
    if(NOT EXISTS "${ziel}/prefix/share/wortwart/${datei}")
      message(FATAL_ERROR "not installed: share/wortwart/${datei}")
    endif()
  endforeach()
  file(WRITE "${ziel}/arbeit/englisch.tex" "Das Paket environment Hausstyle\n")
  file(REMOVE "${ziel}/arbeit/pruef")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=SPELLPATH "${ziel}/prefix/bin/wortwart-de" englisch /c pruef
    WORKING_DIRECTORY "${ziel}/arbeit" RESULT_VARIABLE rc3 OUTPUT_QUIET ERROR_VARIABLE fehler3)
  file(STRINGS "${ziel}/arbeit/pruef" gemeldet3)
  if(NOT rc3 EQUAL 0 OR NOT "${gemeldet3}" STREQUAL "Hausstyle")
    message(FATAL_ERROR "installed wortwart-de: exit code ${rc3}, reported '${gemeldet3}', "
      "expected 'Hausstyle'\n${fehler3}")
  endif()
endif()
# The installed English program in check mode on the text, with SPELLPATH
# set to spellpath (unset when empty) and the options after it: it must
# report exactly the words erwartet (a list).
function(englisch_meldet spellpath text erwartet)
  file(WRITE "${ziel}/arbeit/englisch_probe.tex" "${text}\n")
  file(REMOVE "${ziel}/arbeit/pruef")
  set(umgebung "--unset=SPELLPATH")
  if(spellpath)
    set(umgebung "SPELLPATH=${spellpath}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${umgebung} "${ziel}/prefix/bin/wortwart" englisch_probe ${ARGN}
    /c pruef WORKING_DIRECTORY "${ziel}/arbeit" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE fehler)
  file(STRINGS "${ziel}/arbeit/pruef" gemeldet)
  if(NOT rc EQUAL 0 OR NOT "${gemeldet}" STREQUAL "${erwartet}")
    message(FATAL_ERROR "installed wortwart on '${text}' with lists '${spellpath}': exit code ${rc}, "
      "reported '${gemeldet}', expected '${erwartet}'\n${fehler}")
  endif()
endfunction()

# The spellings of a British document (built with both English lists): the
# installed program knows the British ones in a document that writes more
# of them, the British list directory has no such files.
if(EXISTS "${BAUORT}/bin/wortweng.bri")
  foreach(datei wortweng.bri wortweng.bri.abbild wortweng.ame wortweng.ame.abbild)
    if(NOT EXISTS "${ziel}/prefix/share/wortwart/${datei}" OR EXISTS "${ziel}/prefix/share/wortwart/british/${datei}")
      message(FATAL_ERROR "not installed or installed into british/ as well: share/wortwart/${datei}")
    endif()
  endforeach()
  englisch_meldet("" "The colour of the centre, the color" "" /e)
endif()

# The English whole-word lists (built when scowl and wamerican-large or
# wbritish-large are installed): the installed English program knows a
# size-60 word alone, never as a part of a compound, with either list.
foreach(ordner "" "british/")
  if(NOT EXISTS "${BAUORT}/bin/${ordner}wortweng.gnz")
    continue()
  endif()
  foreach(datei wortweng.gnz wortweng.gnz.abbild)
    if(NOT EXISTS "${ziel}/prefix/share/wortwart/${ordner}${datei}")
      message(FATAL_ERROR "not installed: share/wortwart/${ordner}${datei}")
    endif()
  endforeach()
  englisch_meldet("${ziel}/prefix/share/wortwart/${ordner}" "serif fontserif" "fontserif")
endforeach()
file(REMOVE_RECURSE "${ziel}")

set(erwartet
  "english.tex: Line 19: 'recieve' is unknown"
  "english.tex: Line 25: 'langauge' is unknown"
  "english-chapter.tex: Line 3: 'seperate' is unknown"
  "english-chapter.tex: Line 5: 'occured' is unknown")
string(REGEX MATCHALL "[^\n]*is unknown" gemeldet "${aus}")
if(NOT rc EQUAL 0 OR NOT "${gemeldet}" STREQUAL "${erwartet}")
  message(FATAL_ERROR "installed wortwart: exit code ${rc}\nstdout:\n${aus}\nstderr:\n${fehler}")
endif()
