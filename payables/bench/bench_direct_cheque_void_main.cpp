// The direct cheque void's benchmark on each backend.
#include "bench_direct_cheque_void.h"
#include "platform/testing/bench_backends.h"

int main() {
    return torq::testing::reportOnEachBackend(reportDirectChequeVoid);
}
