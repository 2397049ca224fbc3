// The ratio benchmarks: every pair registered by the files beside this one, one table.
#include "bench/support/ratio_table.h"

int main(int argc, char** argv)
{
    return bench::runRatioTable(argc, argv);
}
