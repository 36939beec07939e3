# Writes the words of QUELLE that have at least seven bytes to ZIEL, one a
# line. The large English lists hold many short rare words (abbreviations
# such as "res", "ter", "uni", and "capita", "prole") that, as parts of
# compounds, let typos pass; the short words come from the smaller list
# alone. Fragments of the small list's words among the long ones
# ("environ", "ordinate") are left out by wortwart-liste --no-parts-of.
file(STRINGS "${QUELLE}" woerter ENCODING UTF-8 REGEX "^.......")
list(JOIN woerter "\n" text)
file(WRITE "${ZIEL}" "${text}\n")
