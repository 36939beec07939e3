// Chooses a text by the build variant. Included only by the text files of
// this folder, which are compiled once for each build.
#pragma once

#ifdef WORTWART_DEUTSCH
#define TEXT(englisch, deutsch) deutsch
#else
#define TEXT(englisch, deutsch) englisch
#endif
