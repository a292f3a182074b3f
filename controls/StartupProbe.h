// The start-up benchmark's probe (bench/bench_startup): when the variable
// BM_STARTUP_PROBE is set, the program writes "painted" to standard output
// as soon as Window has been painted for the first time, and ends. bm2002
// and the bare window the benchmark compares it with use the same probe.
#pragma once

class QWidget;

void InstallStartupProbe(QWidget* Window);
