// Speed of the automatic payment run over 200,000 open documents of 2,000
// suppliers, 20,000 of them due: the list (auto_list_ms, target 2,000 ms)
// and "Execute" over every listed row (auto_execute_s, target 30 s).
#pragma once

// Measures one backend ("sqlite" or "postgres") and prints its figures, each
// name starting with `prefix` ("" or "pg_"); false when a measurement could
// not be made. What it made on the server is dropped.
bool reportAutoPayment(const char* prefix, const char* backend);
