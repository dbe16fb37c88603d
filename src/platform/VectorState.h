// The processor's vector state between the user-interface code and the numeric work.
#pragma once

namespace platform {

// Clears the upper halves of the 256-bit vector registers (vzeroupper) on an x86-64 processor with AVX;
// nothing on any other processor.
void ClearUpperVectorState();

// The same with the processor's answer given: the instruction runs only when hasAvx is true.
void ClearUpperVectorStateIf(bool hasAvx);

} // namespace platform
