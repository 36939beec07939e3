# Writes the words of QUELLE that have at least MINDESTLAENGE bytes to ZIEL,
# one a line. The large English lists hold many short rare words
# (abbreviations such as "res", "ter", "uni"); as parts of compounds they let
# typos pass, so the short words come from the smaller list alone.
file(STRINGS "${QUELLE}" woerter ENCODING UTF-8 REGEX "^.....")
list(JOIN woerter "\n" text)
file(WRITE "${ZIEL}" "${text}\n")
