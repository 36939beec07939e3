# Writes the commonest English words to ZIEL, one a line: SCOWL's sizes 10
# and 20 (Debian's package scowl, folder ORDNER), the words common to all
# varieties and those of the variety SORTE (american, british). Only plain
# words of the letters A-Z are kept. The English whole-word lists leave out
# the words a slip of them gives (wortwart-liste --apart-from).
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
