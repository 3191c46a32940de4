// The xlt command.

#include "trans/trans.h"

int main(int argc, char **argv) { return xlt::xlt_main(argc, argv); }
