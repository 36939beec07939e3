# The training runs of the build in two passes (see CMakeLists.txt): the
# programs of the first pass, which count how often each branch of their
# code is taken, check documents of both languages in batch mode; the
# second pass compiles with those counts, and lays out the code of the
# paths a check takes in a row.
#
#     cmake -DPROGRAMME=DIR -DDATEN=DIR -DARBEIT=DIR -DQUELLEN=DIR -DSTEMPEL=FILE -P uebung.cmake
#
# PROGRAMME holds the counting programs and their lists, DATEN the counts
# (emptied first: the counts of building the lists are no check's), ARBEIT
# a scratch folder. The documents are LaTeX made here from the fortune
# files of Debian's packages fortunes and fortunes-de (prose that the
# build installs anyway, and none of the documents the comparisons with
# other checkers use), with the markup of a paper:
# sections, emphasis, citations, mathematics, lists, comments, and in
# German the TeX notations of umlauts in every second document, plus the
# bundled examples and an empty document for the start-up alone. Without
# the fortune files the examples alone train.
cmake_minimum_required(VERSION 3.20)

foreach(v PROGRAMME DATEN ARBEIT QUELLEN STEMPEL)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "uebung.cmake: ${v} is not set")
  endif()
endforeach()

file(GLOB alte_zaehlungen "${DATEN}/*.gcda")
if(alte_zaehlungen)
  file(REMOVE ${alte_zaehlungen})
endif()
file(REMOVE_RECURSE "${ARBEIT}")
file(MAKE_DIRECTORY "${ARBEIT}")

# The first bytes of a fortune file as LaTeX. Characters that LaTeX or a
# CMake list would read otherwise are replaced first; then every fortune
# becomes a paragraph, and a counter over them places the markup.
function(als_latex datei deutsch akzente ergebnis)
  file(READ "${datei}" t LIMIT 40000)
  string(REPLACE "\r" "" t "${t}")
  string(REPLACE "\n%\n" "\n@@absatz@@\n" t "${t}")
  string(REPLACE "\\" "/" t "${t}")
  string(REPLACE "[" "(" t "${t}")
  string(REPLACE "]" ")" t "${t}")
  foreach(paar "$;S" "%; percent" "&;and" "#;no." "_; " "{;(" "};)" "^; " "~; ")
    list(GET paar 0 alt)
    list(GET paar 1 neu)
    string(REPLACE "${alt}" "${neu}" t "${t}")
  endforeach()
  string(REPLACE ";" "," t "${t}")
  if(akzente)
    foreach(paar "ä;\\\"a" "ö;\\\"o" "ü;\\\"u" "Ä;\\\"A" "Ö;\\\"O" "Ü;\\\"U" "ß;\\ss{}")
      list(GET paar 0 alt)
      list(GET paar 1 neu)
      string(REPLACE "${alt}" "${neu}" t "${t}")
    endforeach()
  endif()
  # Emphasis after a comma, citations at the ends of sentences, numbers as
  # mathematics, quotations in TeX's quotes.
  string(REGEX REPLACE ", ([A-Za-z]+) " ", \\\\emph{\\1} " t "${t}")
  string(REGEX REPLACE " ([a-z]+)\\.\n" " \\1~\\\\cite{quelle}.\n" t "${t}")
  string(REGEX REPLACE "([0-9]+)" "$\\1$" t "${t}")
  string(REGEX REPLACE "\"([^\"\n]*)\"" "``\\1''" t "${t}")
  string(REPLACE "@@absatz@@" ";" absaetze "${t}")
  set(text "\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n")
  if(deutsch)
    string(APPEND text "\\usepackage[ngerman]{babel}\n")
  endif()
  string(APPEND text "\\newcommand{\\name}[1]{\\textsc{#1}}\n\\begin{document}\n\\maketitle\n")
  set(k 0)
  foreach(absatz IN LISTS absaetze)
    string(STRIP "${absatz}" absatz)
    if(absatz STREQUAL "")
      continue()
    endif()
    math(EXPR k "${k} + 1")
    math(EXPR abschnitt "${k} % 12")
    math(EXPR aufzaehlung "${k} % 30")
    math(EXPR gleichung "${k} % 50")
    math(EXPR kommentar "${k} % 17")
    string(REGEX MATCH "^[^\n]*" erste_zeile "${absatz}")
    if(abschnitt EQUAL 1)
      string(REPLACE "$" "" titel "${erste_zeile}")
      string(SUBSTRING "${titel}" 0 40 titel)
      string(APPEND text "\\section{${titel}}\\label{sec:${k}}\n")
    endif()
    if(kommentar EQUAL 5)
      string(APPEND text "% ${erste_zeile}\n")
    endif()
    if(aufzaehlung EQUAL 7)
      string(REPLACE "\n" "\n  \\item " absatz "${absatz}")
      string(APPEND text "\\begin{itemize}\n  \\item ${absatz}\n\\end{itemize}\n\n")
    else()
      string(APPEND text "${absatz}\n\n")
    endif()
    if(gleichung EQUAL 25)
      string(APPEND text "\\begin{equation}\n  a_{${k}} = \\frac{b}{c} \\label{eq:${k}}\n\\end{equation}\n"
                         "see~(\\ref{eq:${k}}), \\textbf{${k}} and \\name{${k}}.\n\n")
    endif()
  endforeach()
  string(APPEND text "\\end{document}\n")
  set(${ergebnis} "${text}" PARENT_SCOPE)
endfunction()

function(dazu programm name text)
  file(MAKE_DIRECTORY "${ARBEIT}/${name}")
  file(WRITE "${ARBEIT}/${name}/d.tex" "${text}")
  set_property(GLOBAL APPEND PROPERTY uebung_laeufe "${programm};${name}")
endfunction()

# The fortune files of a folder (not their indexes, not the links to
# them), each a document for the program; German ones get the TeX
# notations of umlauts in every second document.
set(n 0)
function(fortunen_dazu ordner programm deutsch)
  file(GLOB dateien LIST_DIRECTORIES false "${ordner}/*")
  foreach(datei IN LISTS dateien)
    if(datei MATCHES "\\.(dat|u8)$" OR IS_SYMLINK "${datei}")
      continue()
    endif()
    math(EXPR n "${n} + 1")
    math(EXPR jedes_zweite "${n} % 2")
    set(akzente OFF)
    if(deutsch AND jedes_zweite)
      set(akzente ON)
    endif()
    als_latex("${datei}" ${deutsch} ${akzente} text)
    dazu(${programm} "${programm}-${n}" "${text}")
  endforeach()
  set(n ${n} PARENT_SCOPE)
endfunction()
fortunen_dazu(/usr/share/games/fortunes wortwart OFF)
fortunen_dazu(/usr/share/games/fortunes/de wortwart-de ON)
file(READ "${QUELLEN}/examples/english.tex" text)
dazu(wortwart "beispiel-en" "${text}")
file(READ "${QUELLEN}/examples/deutsch.tex" text)
dazu(wortwart-de "beispiel-de" "${text}")
dazu(wortwart "leer-en" "")
dazu(wortwart-de "leer-de" "")

get_property(laeufe GLOBAL PROPERTY uebung_laeufe)
list(LENGTH laeufe anzahl)
math(EXPR letzter "${anzahl} - 1")
foreach(i RANGE 0 ${letzter} 2)
  math(EXPR j "${i} + 1")
  list(GET laeufe ${i} programm)
  list(GET laeufe ${j} name)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "SPELLPATH=${PROGRAMME}" LC_ALL=C "${PROGRAMME}/${programm}" d.tex /q
    WORKING_DIRECTORY "${ARBEIT}/${name}"
    INPUT_FILE /dev/null OUTPUT_FILE "${ARBEIT}/${name}/aus.txt" ERROR_FILE "${ARBEIT}/${name}/fehler.txt"
    RESULT_VARIABLE code)
  # Exit code 1 reports unknown words, 2 a document the run could not
  # check to its end; anything else (a signal) is a fault of the programs.
  if(NOT code MATCHES "^[012]$")
    message(FATAL_ERROR "training run ${programm} on ${name}: exit code ${code}")
  endif()
endforeach()
math(EXPR paare "${anzahl} / 2")
message(STATUS "Training runs for the optimised build: ${paare} documents")
file(TOUCH "${STEMPEL}")
