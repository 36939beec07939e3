// Nested input files (\input, \include).
#pragma once

namespace ww {

void neuerinput();
void changeeingabe();
void alteeingabe();

}  // namespace ww
