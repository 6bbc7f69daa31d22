#pragma once

/* The exports of KATRO.DLL, the library of the acquisition board. This header is C as well as C++.
 *
 * Numbers go by value, arrays and outputs by pointer. Paths are zero-terminated, in the file system's own encoding.
 * Every function may be called at any time and from any thread; none throws, and a null pointer makes it do nothing.
 * The library reads "DrovaneView.ini", or the snapshot "DrovaneView.dat" while there is one, from the folder of its own
 * file. docs/board-library.md describes the settings, docs/peak-engine.md the peak functions. */

#include <stdint.h>

#define KATRO_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

enum {
    KatroLogicalChannels = 17,
    KatroPhysicalChannels = 27,
    KatroValveModules = 16,
    /* Room that the caller gives get_version and GetRS, the closing zero included. */
    KatroTextSize = 256,
    /* The most that Peak writes. */
    KatroMaxPeaks = 299,
    KatroMaxPeakEvents = 600
};

/* Result codes of Peak and MakeSlices. */
enum { KatroOk = 0, KatroBadArgument = 1, KatroNoMemory = 2, KatroUnreadableFile = 5, KatroUnwritableFile = 6 };

/* The kinds of a peak's two ends and of a peak event. */
enum { KatroBaselineStart = 1, KatroBaselineEnd = 3, KatroDrop = 5 };

/* The bits of DoPeak. */
enum {
    KatroInPeak = 0x01,
    KatroPeakStart = 0x02,
    KatroDownSlope = 0x04,
    KatroValley = 0x08,
    KatroShoulder = 0x10,
    KatroPeakEnd = 0x20
};

typedef struct PeakDetectionWindow {
    float Start; /* minutes of run time; -1 ends a list */
    float End;
    float SlopeSensitivity; /* µV/s */
    float MaxBaseline;      /* mV */
    int32_t FilterFactor;   /* points */
} PeakDetectionWindow;

typedef struct PeakResultEntry {
    float ApexTime; /* minutes from the channel's start */
    float StartTime;
    float EndTime;
    float Area; /* raw x seconds */
    float Height;
    float Amount; /* never written by the library */
    int16_t StartKind;
    int16_t EndKind;
} PeakResultEntry;

typedef struct PeakEventEntry {
    int32_t PointIndex;  /* the first sample is 0 */
    float Value;         /* the stored sample */
    float SecondValue;   /* where the mark is drawn: on the baseline at its two ends, on the curve at a drop */
    float BaselineValue; /* the baseline at this point */
    int32_t Kind;
} PeakEventEntry;

typedef struct ManualPeakRecord {
    int16_t StartKind;
    int16_t EndKind;
    int32_t StartPoint;
    float StartValue;
    int32_t EndPoint;
    float EndValue;
    float Height;
    float ManualApexTime; /* minutes from the channel's start */
    float Area;
} ManualPeakRecord;

/* ---- The library and its board ---- */

/* "KATRO USB V2.2.6.0", then "  Firmware V3.3" or ", no FW found". */
KATRO_EXPORT void get_version(char* text);
/* 0 calibrated, 1 to 24 the step in progress, -1 failed. */
KATRO_EXPORT int16_t checkcalibration(void);
/* 1 freezes the settings in the snapshot, 0 releases them. 0 done, 1 done with the defaults, 2 failed. */
KATRO_EXPORT int32_t Validation(int32_t on);
KATRO_EXPORT int32_t MyMemSet(void* memory, int32_t byteCount);

/* ---- Sampling. Arrays begin with channel 1. ---- */

/* Fills 17 kinds: 9 counter, 5 analogue, 6 board temperature, 0 absent. The first call starts sampling. */
KATRO_EXPORT void InitData(int16_t* kinds);
/* Sets the one interval of all channels, in steps of 100 ms, and drops all waiting points. */
KATRO_EXPORT void InitChannel(int16_t intervalMs, int16_t channel);
KATRO_EXPORT void ClearChannel(int16_t channel);
/* Channel 0 is all channels. The kinds are not read. */
KATRO_EXPORT void StartData(const int16_t* kinds, int16_t channel);
KATRO_EXPORT void StopData(const int16_t* kinds, int16_t channel);
/* Takes one point of each of the 17 channels and tells how many more wait; -1 when one of them has none. */
KATRO_EXPORT int16_t GetAllPoints(float* points);
/* The latest values of the 27 physical channels. Returns 1. */
KATRO_EXPORT int16_t GetAllPhysPoints(float* values);
KATRO_EXPORT float get_boardtemp(void);
/* Releases the channels whose kind is not 0. */
KATRO_EXPORT void FreeChannels(const int16_t* kinds, int16_t force);
/* Switches the heaters off, stops sampling and waits for the board's thread. */
KATRO_EXPORT void EndData(void);

/* ---- Valves, outputs and heaters ---- */

/* 16 modules of 10 numbers: I2C address, outputs in use, input bit, the valves on outputs 1 to 7. */
KATRO_EXPORT void DefineBoardex(const int16_t* modules);
/* Position 2 energises a valve, 1 and 0 release it; valve 0 releases all. 0 done, -1 not. */
KATRO_EXPORT int16_t SetValve(int16_t valve, int16_t position);
/* Box 1; bits 1 to 6 are the power outputs, 7 and 8 the stirrers, 9 the high voltage. */
KATRO_EXPORT void SetEventBit(int16_t box, int16_t bit, int16_t state);
KATRO_EXPORT void ReadBox(int16_t box, int16_t* inputs, int16_t* outputs);
/* Outputs 1 to 8; 4095 is 5000 mV. */
KATRO_EXPORT void set_dac_value(int32_t value, int32_t output);
/* Zones 1 to 8. Returns the zone's maximum when the set point was limited to it, else 0. */
KATRO_EXPORT int32_t set_temp(float celsius, int32_t zone);
/* 0 when the zone is within its precision of the set point. */
KATRO_EXPORT int16_t heater_ready(int16_t zone);
/* Per mille of full power; the index is the zone less 1. */
KATRO_EXPORT int32_t get_power(int32_t index);

/* ---- Detector and serial line ---- */

/* 0 done, -1 not. */
KATRO_EXPORT int32_t auto_zero(void);
KATRO_EXPORT void UVDetSetWave(int32_t nanometres);
KATRO_EXPORT void UVDetSetRange(int32_t range);
/* 1 when a UV detector delivered its data, else 0. */
KATRO_EXPORT int16_t GetUVDetGLPParameter(int32_t* lampSeconds, int32_t* ignitions, int32_t* energyPercent);
/* 0 when an LED detector delivered its data, else -1. */
KATRO_EXPORT int16_t GetLEDDetGLPParameter(int32_t* workingMinutes, int32_t* powerCycles, int32_t* moduleMinutes);
KATRO_EXPORT void ResetUVDetGLPParameter(void);
KATRO_EXPORT void SendRS(const char* text);
/* What has arrived since the last call, and its length. What does not fit waits for the next call. */
KATRO_EXPORT int16_t GetRS(char* text);

/* ---- Online peak detection ---- */

KATRO_EXPORT void InitPeak(int16_t intervalMs);
/* 0, or -1 and no change when a value is out of range. */
KATRO_EXPORT int16_t SetParam(float slope, int16_t filterFactor, int16_t maxBaseline);
KATRO_EXPORT int32_t DoPeak(float point);
KATRO_EXPORT void ForcePeakEnd(void);
KATRO_EXPORT void EndPeak(void);

/* ---- Stored results. Lists of times are in minutes of run time and end with -1. ---- */

/* Integrates one channel. Unless the result is KatroOk nothing is written. */
KATRO_EXPORT int32_t Peak(const char* path, const PeakDetectionWindow* windows, const float* limiterTimes,
                          PeakResultEntry* peaks, int16_t* peakCount, PeakEventEntry* events, int16_t* eventCount,
                          int16_t channel);
/* How many peaks the latest Peak on the calling thread left out of its full table, with the least areas; 0 when all
   fitted or it failed. */
KATRO_EXPORT int16_t PeaksLeftOut(void);
/* Measures one straight baseline: one record more than there are drops, or none. The result is always 0. */
KATRO_EXPORT int32_t SetPeak(const char* path, int16_t channel, float start, float end, const float* drops,
                             ManualPeakRecord* records);
/* Writes <baseName>.sli and <baseName>.rpt. KatroBadArgument: a path of more than 259 characters. */
KATRO_EXPORT int32_t MakeSlices(const char* path, const char* baseName);

/* ---- The simulated board's far side. Without [Board] Simulated=1 these do nothing. ---- */

typedef struct SimulatedOutputs {
    uint8_t ValveModules[128]; /* by I2C address; bit n - 1 is output n */
    uint8_t DirectValves[161]; /* by address; 1 is energised */
    int16_t DigitalOutputs;
    int16_t AnalogOutputs[8];
    int16_t HeaterPower[8];
    int16_t CoolingValves; /* bit n - 1 is zone n */
    int16_t Wavelength;
    int16_t Range;
} SimulatedOutputs;

KATRO_EXPORT void SimGetOutputs(SimulatedOutputs* outputs);
KATRO_EXPORT void SimSetInputs(int16_t inputs);
KATRO_EXPORT void SimSetModuleInput(int16_t i2cAddress, int16_t state);
KATRO_EXPORT void SimSetSignal(int16_t physicalChannel, float value);
KATRO_EXPORT void SimSetLampEnergy(int32_t percent);
/* Lets text arrive on the serial line; takes what was sent on it, as GetRS does. */
KATRO_EXPORT void SimFeedRS(const char* text);
KATRO_EXPORT int16_t SimTakeRS(char* text);
/* With [Board] Stepped=1 the board has no thread, and its time passes only here, in whole 100 ms. */
KATRO_EXPORT void SimAdvance(int32_t milliseconds);

#ifdef __cplusplus
}
#endif
