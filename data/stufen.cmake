# Writes the word-frequency tiers the English proposal search ranks by to
# ZIEL: one line per word, "WORD<TAB>TIER", sorted by bytes. The words come
# from SCOWL's lists by size (Debian's package scowl, folder ORDNER): the
# words of size 10 are the commonest (tier 0), then sizes 20, 35, 40 and 50
# (tiers 1 to 4); a word of the checker's list that is in none of them is
# rarer still. SORTE is american or british: the spellings of that variety
# join the words common to both. Only plain words of the letters A-Z are
# kept: possessives and accented words are no forms of the list.
set(zeilen "")
set(stufe 0)
foreach(groesse 10 20 35 40 50)
  foreach(teil english ${SORTE})
    set(datei "${ORDNER}/${teil}-words.${groesse}")
    if(EXISTS "${datei}")
      file(STRINGS "${datei}" woerter REGEX "^[A-Za-z]+$")
      list(TRANSFORM woerter APPEND "\t${stufe}")
      list(APPEND zeilen ${woerter})
    endif()
  endforeach()
  math(EXPR stufe "${stufe} + 1")
endforeach()
list(SORT zeilen)
list(JOIN zeilen "\n" text)
file(WRITE "${ZIEL}" "${text}\n")
