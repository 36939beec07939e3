# Writes the commonest English words to ZIEL, one a line: SCOWL's sizes 10
# and 20 (Debian's package scowl, folder ORDNER), the words common to all
# varieties and those of the variety SORTE (american unless given). Only
# plain words of the letters A-Z are kept: "isn't" would give "isn", which
# is no word. wortwart-liste builds the
# German lists' whole-word list from them, apart from the German words, and
# leaves out of the English ones the words a slip of them gives.
if(NOT SORTE)
  set(SORTE american)
endif()
set(zeilen "")
foreach(groesse 10 20)
  foreach(teil english ${SORTE})
    set(datei "${ORDNER}/${teil}-words.${groesse}")
    if(EXISTS "${datei}")
      file(STRINGS "${datei}" woerter ENCODING UTF-8 REGEX "^[A-Za-z]+$")
      list(APPEND zeilen ${woerter})
    endif()
  endforeach()
endforeach()
list(JOIN zeilen "\n" text)
file(WRITE "${ZIEL}" "${text}\n")
