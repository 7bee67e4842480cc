#pragma once

/// Starts or stops the counters that DiagnoseHang reads.
void SetGPHangMetric(bool on);

/// Reports whether the graphics processor is stuck, and if so why.
void DiagnoseHang();
