# Writes the common English words, names and abbreviations to ZIEL, one a
# line: from SCOWL (Debian's package scowl, folder ORDNER) the words of
# sizes 10 to 35, common to all varieties or American, and the names,
# capitalised words and abbreviations of sizes 10 to 50. Only plain words
# of the letters A-Z are kept: "isn't" would give "isn", which is no word.
# wortwart-liste builds the German lists' whole-word list from them, apart
# from the German words.
set(dateien "")
foreach(groesse 10 20 35)
  list(APPEND dateien english-words.${groesse} american-words.${groesse})
endforeach()
foreach(groesse 10 20 35 40 50)
  list(APPEND dateien english-proper-names.${groesse} american-proper-names.${groesse}
    english-upper.${groesse} american-upper.${groesse}
    english-abbreviations.${groesse} american-abbreviations.${groesse})
endforeach()
set(zeilen "")
foreach(datei ${dateien})
  if(EXISTS "${ORDNER}/${datei}")
    file(STRINGS "${ORDNER}/${datei}" woerter ENCODING UTF-8 REGEX "^[A-Za-z]+$")
    list(APPEND zeilen ${woerter})
  endif()
endforeach()
list(JOIN zeilen "\n" text)
file(WRITE "${ZIEL}" "${text}\n")
