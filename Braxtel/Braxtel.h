#pragma once

/// The pump adapter: it answers Braxtel frames for device address 1 on behalf of a Sykam S1025 pump and runs the
/// pump's time program. It does no input or output of its own; the host carries every byte.
///
/// The library is installed twice, as "Major.dll" and "Minor.dll". Each copy has its own state and its own worker
/// thread, which starts when the copy is loaded. Every function may be called from any thread.

#include <stdint.h>

#define BRAXTEL_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

enum {
    /// The least size of the buffer for pc_output.
    BraxtelAnswerSize = 512,
    /// The least size of the buffer for device_output.
    BraxtelPumpCommandSize = 64
};

typedef void (*BraxtelTraceCallback)(const char* text);

/// Hands over a frame such as "#1ASK!", of at most 499 characters. The port is not used. Returns 0.
BRAXTEL_API int32_t pc_input(int32_t port, const char* text);
/// Takes the waiting answer, which is whole or empty. Returns its length + 1.
BRAXTEL_API int32_t pc_output(char* buffer);

/// Hands over bytes that came from the pump. Zero bytes are skipped.
BRAXTEL_API void device_input(const char* text, int16_t length);
/// Takes the command that is to be written to the pump, if there is one. The port is not used. Returns its length + 1.
BRAXTEL_API int32_t device_output(int32_t port, char* buffer);

/// Ends the worker and waits for it. Frames stay unanswered from then on.
BRAXTEL_API void stop_thread(void);

/// The callback gets, on the worker's thread, each pump command with its answer; null switches that off.
/// Returns the callback given.
BRAXTEL_API BraxtelTraceCallback register_output(BraxtelTraceCallback callback);

#ifdef __cplusplus
}
#endif
