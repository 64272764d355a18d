// Routes the job's bytes: to PJL, the escape lexer, HP-GL/2, a macro being recorded, or the page as text.
#pragma once

#include "pcl/parser/escape_lexer.h"

namespace kvx {

enum class ParseStop {
  kNeedsInput,
  kPageEnded,
  kDataEnded,   // on a page without marks
  kJobStopped,  // by an error or the host
};

// At job start. PJL mode carries over, since a job often ends with the UEL that begins the next.
void ResetParser();

// Interprets until something must happen outside the parser.
ParseStop ParseInput(bool data_ended);

void EnterPjlMode();
// For a UEL that has started the overlay, which is read between the UEL and its PJL lines.
void EnterPjlModeAfterPage();

EscapePrefix GetEscapePrefix();
void SetEscapePrefix(EscapePrefix prefix);

}  // namespace kvx
