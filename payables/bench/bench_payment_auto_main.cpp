// The automatic payment run's benchmark on each backend.
#include "bench_payment_auto.h"
#include "platform/testing/bench_backends.h"

int main() {
    return torq::testing::reportOnEachBackend(reportAutoPayment);
}
