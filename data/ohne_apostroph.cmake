# Writes the words of QUELLE that hold no apostrophe to ZIEL, one a line.
# The checker cuts a word at an apostrophe, and the pieces of "whate'er" or
# "o'clock" are no words of their own; "Bogota's" stands beside "Bogota".
file(STRINGS "${QUELLE}" woerter ENCODING UTF-8 REGEX "^[^']+$")
list(JOIN woerter "\n" text)
file(WRITE "${ZIEL}" "${text}\n")
