// Helper of bench/linebreak.
//
//   linebreak_gen gen N FILE    writes N long logical lines of C, marked as
//                               the C writers mark them, one per line of FILE
//   linebreak_gen run CMD ARGS  runs CMD and prints its wall time in seconds
//                               and its peak resident memory in kilobytes
//
// The lines are made by a fixed pseudo-random generator, so every run sees
// the same file.

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// Builds random C statements by mutual recursion and writes them to a file, or times a child
// process. In generation, statement() picks a form, expr(), call() and binary() fill it with
// nested operands down to atom(), and longstatement() redraws until the length fits. All choices
// draw from this one generator, so adding, removing or reordering a draw changes the text that
// follows.
std::mt19937 rng(20240617);

// Gives 0 to n-1; n must be positive, as zero would divide by zero. Callers pass table sizes as
// literals, so resizing a table means changing those numbers too.
int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

const char *const names[] = {
    "count", "index", "total_length", "buffer", "node->next", "table[i].value",
    "current_record", "symbol_table_entry", "result_value", "left_margin", "row",
    "column_width", "status_flags", "input_stream", "line_number", "error_count",
    "max_items", "item_price", "ptr->kind", "options.verbose", "block_size"};
const char *const funcs[] = {
    "strlen", "compute_checksum", "lookup_symbol", "fprintf", "memcpy", "draw_rectangle",
    "allocate_block", "format_message", "get_next_token", "is_valid_identifier", "max",
    "update_statistics", "P_setunion", "read_integer_field"};
const char *const strings[] = {
    "\"%s: cannot open %s\\n\"", "\"Record %d (of %d), size %ld\"", "\"unexpected ')' here\"",
    "\"\"", "\"a, b, c\"", "\"Error in line %d: %s\\n\""};
struct Op {
    const char *text;   // with its break marker
};
const Op arith[] = {{" +\002 "}, {" -\002 "}, {" *\002 "}, {" /\002 "}, {" %\002 "},
                    {" <<\002 "}, {" \002+\015 "}};
const Op rel[] = {{" ==\002 "}, {" !=\002 "}, {" <\002 "}, {" <=\002 "}, {" >\002 "},
                  {" >=\002 "}};
const Op logic[] = {{" &&\002 "}, {" ||\002 "}};

std::string expr(int depth);

std::string atom() {
    switch (pick(6)) {
    case 0: return std::to_string(pick(1000));
    case 1: return strings[pick(6)];
    case 2: return "'x'";
    default: return names[pick(21)];
    }
}

std::string call(int depth) {
    std::string s = funcs[pick(14)];
    s += "(\002";
    // One to six arguments near the top, but one or two once depth passes 2, which curbs the
    // growth of nested calls.
    int n = 1 + pick(depth > 2 ? 2 : 6);
    for (int i = 0; i < n; i++) {
        if (i)
            s += ",\002 ";
        s += expr(depth + 1);
    }
    return s + ")";
}

std::string binary(int depth, const Op *ops, int nops) {
    std::string s = "\003" + expr(depth + 1);
    // One to three operators, hence two to four operands between the \003 and \004 bytes.
    int n = 1 + pick(3);
    for (int i = 0; i < n; i++)
        s += ops[pick(nops)].text + expr(depth + 1);
    return s + "\004";
}

std::string expr(int depth) {
    // Ends the recursion: a call made at depth 4 gets its arguments at depth 5, and those are
    // plain atoms.
    if (depth > 4)
        return atom();
    switch (pick(9)) {
    case 0: case 1: return atom();
    case 2: case 3: return call(depth);
    case 4: return binary(depth, arith, 7);
    case 5: return binary(depth, rel, 6);
    case 6: return binary(depth, logic, 2);
    case 7: return "\003" + expr(depth + 1) + " \002? " + expr(depth + 1) + " \017: " +
                   expr(depth + 1) + "\004";
    // pick(6) leaves out the seventh arith entry, the one whose \002 comes before its operator.
    default: return "\010" + expr(depth + 1) + arith[pick(6)].text + expr(depth + 1) + "\004";
    }
}

std::string statement() {
    switch (pick(8)) {
    case 0: return std::string(names[pick(21)]) + " =\002 " + expr(0) + ";";
    case 1: return "if (" + expr(1) + ") {";
    case 2: return "while (" + binary(1, logic, 2) + ") {";
    case 3: return "return " + expr(0) + ";";
    case 4: return call(0) + ";";
    case 5:
        return "for (\007" + std::string(names[pick(21)]) + " = " + expr(2) + ";\002 " +
               binary(2, rel, 6) + ";\002 " + names[pick(21)] + "++) {";
    case 6: return "#define MACRO_" + std::to_string(pick(100)) + "(a, b) (" + expr(1) + ")";
    default: return std::string(names[pick(21)]) + " = { \005" + atom() + ",\001 " + atom() +
                    ",\001 " + atom() + ",\001 " + atom() + ",\001 " + atom() + " };";
    }
}

// A statement whose printable length is in [lo, hi].
std::string longstatement(int lo, int hi) {
    // Rejection sampling: whole statements are discarded until one fits, so the range must be one
    // that statement() can reach.
    for (;;) {
        std::string s = statement();
        int printable = 0;
        // Bytes below 32 are the markers and take no column: " +\002 " counts as 3. The unsigned
        // type keeps the comparison independent of char's signedness.
        for (unsigned char c : s)
            printable += c >= 32;
        if (printable >= lo && printable <= hi)
            return s;
    }
}

int generate(int n, const char *fname) {
    FILE *f = fopen(fname, "w");
    if (!f) {
        perror(fname);
        return 1;
    }
    for (int i = 0; i < n; i++) {
        int indent = 4 * pick(6);
        // Most lines are a little too long; one in twenty is very long.
        std::string s = pick(20) ? longstatement(80, 200) : longstatement(200, 600);
        // The first eight columns become one tab and the rest stay spaces: an indent of 20 gives a
        // tab and 12 spaces. The indent is not part of the length range.
        if (indent >= 8)
            fputc('\t', f), indent -= 8;
        fprintf(f, "%*s%s\n", indent, "", s.c_str());
    }
    // Buffered output may fail only when flushed, so the result of fclose decides the exit status.
    return fclose(f) == 0 ? 0 : 1;
}

int run(char **argv) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        // execv does not search PATH, so CMD must be a path; it returns only on failure.
        execv(argv[0], argv);
        perror(argv[0]);
        // _exit keeps the child from flushing stdio buffers copied from the parent or running its
        // exit handlers.
        _exit(127);
    }
    int status = 0;
    struct rusage ru;
    // wait4 reports the usage of this child along with its status. After a failed fork pid is -1,
    // and with no child to wait for the call fails and takes this error path.
    if (wait4(pid, &status, 0, &ru) < 0) {
        perror("wait4");
        return 1;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("%.3f %ld\n", secs, ru.ru_maxrss);
    // Passes on the command's own exit status; death by a signal becomes 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc == 4 && !strcmp(argv[1], "gen"))
        return generate(atoi(argv[2]), argv[3]);
    if (argc >= 3 && !strcmp(argv[1], "run"))
        return run(argv + 2);
    fprintf(stderr, "usage: linebreak_gen gen N FILE | run CMD [ARGS]\n");
    return 2;
}
