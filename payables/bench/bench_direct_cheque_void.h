// Speed of taking back a previous-year direct cheque among 1,000,000
// journal lines (void_ms, target 200) and of the first window of the
// history screen's list (list_window_ms).
#pragma once

// Measures one backend ("sqlite" or "postgres") and prints its figures, each
// name starting with `prefix` ("" or "pg_"); false when a measurement could
// not be made.
bool reportDirectChequeVoid(const char* prefix, const char* backend);
