// The processor's vector registers made ready for plain floating-point work on a thread that ran code of other
// libraries first. On x86-64, code built for AVX may leave the upper halves of the vector registers in use (Qt's, on
// the window's thread, by the time the window is filled); until they are cleared, each call between that code and
// ours, built for SSE, stalls the processor: the C library's sine and arcsine, built for AVX, then took 8 to 12 times
// as long to project the world's 148,038 places as on a thread with the registers clear (51-85 ms against 6.6 ms in
// a loop of their own). Clearing them costs one instruction.
#pragma once

namespace norvanta::geo {

// Clears the upper halves of the vector registers where the processor has them (AVX); does nothing elsewhere.
inline void ClearVectorUpperHalves() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (__builtin_cpu_supports("avx")) __asm__ volatile("vzeroupper");
#endif
}

}  // namespace norvanta::geo
