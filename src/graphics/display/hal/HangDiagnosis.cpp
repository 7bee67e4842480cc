/*
 * Programs the graphics processor's performance counters and judges from them whether it is stuck.
 * SetGPHangMetric must have turned the counters on before DiagnoseHang can learn anything from
 * them. DiagnoseHang samples them twice, compares the samples, and reports the flags with a
 * verdict.
 */
#include "graphics/display/hal/HangDiagnosis.h"

#include "host/graphics/GXCommands.h"
#include "host/os/OSSystem.h"

namespace {

void LoadPixelRegister(uint32_t addressAndValue)
{
    constexpr uint8_t kCommand = 0x61;
    GXWriteCommand8(kCommand);
    GXWriteCommand32(addressAndValue);
}

void LoadTransformRegister(uint16_t address, uint32_t value)
{
    constexpr uint8_t kCommand = 0x10;
    constexpr uint16_t kFurtherRegisters = 0;
    GXWriteCommand8(kCommand);
    GXWriteCommand16(kFurtherRegisters);
    GXWriteCommand16(address);
    GXWriteCommand32(value);
}

struct Metrics {
    uint32_t xfWaitIn, xfWaitOut, rasterBusy, clocks;
};

Metrics ReadMetrics()
{
    Metrics metrics{};
    GXReadXfRasMetric(&metrics.xfWaitIn, &metrics.xfWaitOut, &metrics.rasterBusy, &metrics.clocks);
    return metrics;
}

struct Symptoms {
    bool readIdle, commandIdle, waitOutSteady, waitInSteady, clocksRun, rasterRuns;
};

// The order decides when several symptoms hold: a moving wait-in counter is named before a moving
// wait-out counter, and both before a busy command processor. Without running clocks none of these
// is considered.
const char* Verdict(const Symptoms& gp)
{
    if (gp.clocksRun) {
        if (!gp.waitInSteady)
            return "GP hang due to XF stall bug.\n";
        if (!gp.waitOutSteady)
            return "GP hang due to unterminated primitive.\n";
        if (!gp.commandIdle)
            return "GP hang due to illegal instruction.\n";
        if (gp.readIdle && gp.rasterRuns)
            return "GP appears to be not hung (waiting for input).\n";
    }
    return "GP is in unknown state.\n";
}

}  // namespace

void SetGPHangMetric(bool on)
{
    constexpr uint32_t kFirstMetric = 35;
    constexpr uint32_t kSecondMetric = 22;
    constexpr uint16_t kTransformCounters = 0x1006;

    if (on)
        GXSetGPMetric(kFirstMetric, kSecondMetric);
    // The register's address travels in the top byte of the word, so switching off sends the same
    // address with a value of 0.
    LoadPixelRegister(on ? 0x2402C004 : 0x24000000);
    LoadPixelRegister(on ? 0x23000020 : 0x23000000);
    LoadTransformRegister(kTransformCounters, on ? 0x84400 : 0);
}

void DiagnoseHang()
{
    // One sample says nothing, since only the change between two shows which counters are moving.
    const Metrics before = ReadMetrics();
    const Metrics after = ReadMetrics();
    Symptoms gp{.waitOutSteady = after.xfWaitOut == before.xfWaitOut,
                .waitInSteady = after.xfWaitIn == before.xfWaitIn,
                .clocksRun = after.clocks != before.clocks,
                .rasterRuns = after.rasterBusy != before.rasterBusy};
    // Fills the two flags that the initialiser above left false.
    GXGetGPStatus(&gp.readIdle, &gp.commandIdle);

    // The digits follow the order of Symptoms: 111111 means idle with both wait counters steady,
    // which gets the verdict "not hung".
    OSReport("GP status %d%d%d%d%d%d --> ", gp.readIdle, gp.commandIdle, gp.waitOutSteady, gp.waitInSteady,
             gp.clocksRun, gp.rasterRuns);
    OSReport("%s", Verdict(gp));
}
