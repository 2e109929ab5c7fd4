package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static zarn.internal.buddy.BuddyJNI.*;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;
import org.junit.jupiter.api.Test;
import zarn.test.NativeSupport;

/**
 * Input on which the package itself would crash or hang: each case runs in a child JVM (where the
 * fault would end the process), must raise the expected exception, or nothing, and leave a kernel
 * that still computes. One child runs the table of one class; it prints "ok <case>" per case, so
 * a child that dies names the case it died in.
 */
class BadInputTest {

    private static final String UNKNOWN = "Unknown BDD - was not in node table";
    private static final String STOPPED = ": the BDD kernel is not running (call bdd_init first)";
    private static final String NODE_LIMIT = "Number of nodes reached user defined maximum";
    private static final String BLOCK = "Bad variable block operation";

    /**
     * Fills the node table up to a limit, every node referenced (each cube is built from its
     * last variable up, one new node a step), leaving no message pending.
     */
    private static void fillTable() {
        bdd_setvarnum(20);
        bdd_setmaxnodenum(1100);
        try {
            for (int i = 1; ; i++) {
                int cube = bdd_true();
                for (int v = 19; v >= 0; v--) cube = bdd_addref(bdd_and(((i * 2654435761L >> v) & 1) != 0 ? bdd_ithvar(v) : bdd_nithvar(v), cube));
            }
        } catch (RuntimeException e) {
            set_bdd_errno(null);
        }
    }

    /** Fills the node table with referenced cubes until fewer than free nodes are free. */
    private static void fillTableBut(int free) {
        long stat = new_bddStat();
        for (int k = 1; ; k++) {
            bdd_stats(stat);
            if (get_bddStat_freenodes(stat) < free) break;
            int cube = bdd_addref(bdd_true());
            for (int v = bdd_varnum() - 1; v >= 0; v--) cube = bdd_addref(bdd_and(((k * 2654435761L >> v) & 1) != 0 ? bdd_ithvar(v) : bdd_nithvar(v), cube));
        }
        delete_bddStat(stat);
    }

    /**
     * Native blocks of the given number of ints, filled with ids far beyond any node table and
     * freed: the allocator hands them out again to the next requests of that size.
     */
    private static void dirtyFreedBlocks(int ints) {
        long[] blocks = new long[8];
        for (int b = 0; b < blocks.length; b++) {
            blocks[b] = NativeSupport.malloc(4L * ints);
            for (int i = 0; i < ints; i++) NativeSupport.putInt(blocks[b] + 4L * i, 0x7fffff00 + i);
        }
        for (long block : blocks) NativeSupport.free(block);
    }

    /** The kernel a case starts from. */
    enum Start { RUNNING, STOPPED, NO_VARIABLES }

    /** A call, the exception class it must raise (null: none) and its message. */
    record Case(String name, Start start, Class<? extends Throwable> raises, String message, Runnable call) {}

    private static Case npe(String name, String message, Runnable call) {
        return new Case(name, Start.RUNNING, NullPointerException.class, message, call);
    }

    private static Case ioobe(String name, String message, Runnable call) {
        return new Case(name, Start.RUNNING, IndexOutOfBoundsException.class, message, call);
    }

    private static Case unknown(String name, Runnable call) {
        return new Case(name, Start.RUNNING, RuntimeException.class, UNKNOWN, call);
    }

    private static Case stopped(String name, Runnable call) {
        return new Case(name, Start.STOPPED, IllegalStateException.class, name + STOPPED, call);
    }

    private static long ints(int... values) {
        return NativeSupport.intArray(values);
    }

    private static long cell() {
        return NativeSupport.calloc(2, 8);
    }

    private static long out() {
        return NativeSupport.fopen(work().resolve("bad-input-out.txt").toString(), "w");
    }

    private static String file() {
        return work().resolve("bad-input.bdd").toString();
    }

    /** A file in the package's format over 40 variables, two nodes on variables 0 and 2. */
    private static String wideFile() {
        StringBuilder b = new StringBuilder("2 40\n");
        for (int i = 0; i < 40; i++) b.append(i).append(' ');
        b.append("\n7 2 1 0\n10 0 0 7\n");
        Path p = work().resolve("bad-input-wide.bdd");
        try {
            Files.writeString(p, b);
        } catch (java.io.IOException e) {
            throw new java.io.UncheckedIOException(e);
        }
        return p.toString();
    }

    private static Path work() {
        try {
            return Files.createDirectories(Path.of(System.getProperty("zarn.test.work")));
        } catch (java.io.IOException e) {
            throw new java.io.UncheckedIOException(e);
        }
    }

    static Map<String, List<Case>> tables() {
        Map<String, List<Case>> t = new LinkedHashMap<>();
        final int x = 2;  // the BDD of variable 0 on a fresh kernel
        t.put("null-handles", List.of(
                npe("bdd_replace", "bdd_replace: null pair", () -> bdd_replace(bdd_ithvar(0), 0)),
                npe("bdd_veccompose", "bdd_veccompose: null pair", () -> bdd_veccompose(bdd_ithvar(0), 0)),
                npe("bdd_resetpair", "bdd_resetpair: null pair", () -> bdd_resetpair(0)),
                npe("bdd_setpair", "bdd_setpair: null pair", () -> bdd_setpair(0, 0, 1)),
                npe("bdd_setbddpair", "bdd_setbddpair: null pair", () -> bdd_setbddpair(0, 0, bdd_ithvar(1))),
                npe("bdd_setpairs__SWIG_0", "bdd_setpairs__SWIG_0: null pair", () -> bdd_setpairs__SWIG_0(0, new int[] {0}, new int[] {1}, 1)),
                npe("bdd_setpairs__SWIG_1 pair", "bdd_setpairs__SWIG_1: null pair", () -> bdd_setpairs__SWIG_1(0, ints(0), ints(1), 1)),
                npe("bdd_setpairs__SWIG_1 oldvar", "bdd_setpairs__SWIG_1: null oldvar", () -> bdd_setpairs__SWIG_1(bdd_newpair(), 0, ints(1), 1)),
                npe("bdd_setpairs__SWIG_1 newvar", "bdd_setpairs__SWIG_1: null newvar", () -> bdd_setpairs__SWIG_1(bdd_newpair(), ints(0), 0, 1)),
                npe("bdd_setbddpairs", "bdd_setbddpairs: null newvar", () -> bdd_setbddpairs(bdd_newpair(), ints(0), 0, 1)),
                npe("fdd_setpair", "fdd_setpair: null pair", () -> fdd_setpair(0, 0, 1)),
                npe("fdd_setpairs pair", "fdd_setpairs: null pair", () -> fdd_setpairs(0, ints(0), ints(1), 1)),
                npe("fdd_setpairs p1", "fdd_setpairs: null p1", () -> fdd_setpairs(bdd_newpair(), 0, ints(1), 1)),
                npe("bdd_makeset__SWIG_1", "bdd_makeset__SWIG_1: null varset", () -> bdd_makeset__SWIG_1(0, 1)),
                npe("fdd_makeset", "fdd_makeset: null varset", () -> fdd_makeset(0, 1)),
                npe("bdd_anodecount", "bdd_anodecount: null r", () -> bdd_anodecount(0, 1)),
                npe("bdd_buildcube", "bdd_buildcube: null var", () -> bdd_buildcube(1, 2, 0)),
                npe("bdd_ibuildcube", "bdd_ibuildcube: null var", () -> bdd_ibuildcube(1, 2, 0)),
                npe("fdd_extdomain", "fdd_extdomain: null dom", () -> fdd_extdomain(0, 1)),
                npe("bdd_setvarorder__SWIG_1", "bdd_setvarorder__SWIG_1: null neworder", () -> bdd_setvarorder__SWIG_1(0)),
                npe("bdd_scanset varset", "bdd_scanset: null varset", () -> bdd_scanset(bdd_ithvar(0), 0, cell())),
                npe("bdd_scanset varnum", "bdd_scanset: null varnum", () -> bdd_scanset(bdd_ithvar(0), cell(), 0)),
                npe("fdd_scanset", "fdd_scanset: null varnum", () -> fdd_scanset(bdd_ithvar(0), cell(), 0)),
                npe("bdd_load", "bdd_load: null root", () -> bdd_load(NativeSupport.fopen("/dev/null", "r"), 0)),
                npe("bdd_fnload", "bdd_fnload: null root", () -> bdd_fnload(file(), 0)),
                npe("bdd_allsat", "bdd_allsat: null handler", () -> bdd_allsat(bdd_ithvar(0), 0))));
        t.put("negative-counts", List.of(
                ioobe("bdd_makeset__SWIG_0", "bdd_makeset__SWIG_0: negative varnum -2147483648", () -> bdd_makeset__SWIG_0(new int[] {0}, Integer.MIN_VALUE)),
                ioobe("bdd_setpairs__SWIG_0", "bdd_setpairs__SWIG_0: negative size -1", () -> bdd_setpairs__SWIG_0(bdd_newpair(), new int[] {0}, new int[] {1}, -1)),
                ioobe("bdd_makeset__SWIG_1", "bdd_makeset__SWIG_1: negative varnum -1", () -> bdd_makeset__SWIG_1(ints(0), -1)),
                ioobe("fdd_makeset", "fdd_makeset: negative varnum -5", () -> fdd_makeset(ints(0), -5)),
                ioobe("bdd_anodecount", "bdd_anodecount: negative num -1", () -> bdd_anodecount(ints(x), -1)),
                ioobe("bdd_buildcube", "bdd_buildcube: negative width -2", () -> bdd_buildcube(1, -2, ints(x))),
                ioobe("bdd_ibuildcube", "bdd_ibuildcube: negative width -2147483648", () -> bdd_ibuildcube(1, Integer.MIN_VALUE, ints(0))),
                ioobe("fdd_extdomain", "fdd_extdomain: negative num -1", () -> fdd_extdomain(ints(4), -1)),
                ioobe("bdd_setpairs__SWIG_1", "bdd_setpairs__SWIG_1: negative size -1", () -> bdd_setpairs__SWIG_1(bdd_newpair(), ints(0), ints(1), -1)),
                ioobe("bdd_setbddpairs", "bdd_setbddpairs: negative size -3", () -> bdd_setbddpairs(bdd_newpair(), ints(0), ints(x), -3)),
                ioobe("fdd_setpairs", "fdd_setpairs: negative size -1", () -> fdd_setpairs(bdd_newpair(), ints(0), ints(1), -1))));
        t.put("kernel-state", List.of(
                stopped("bdd_printset", () -> bdd_printset(x)),
                stopped("bdd_printtable", () -> bdd_printtable(x)),
                stopped("bdd_printdot", () -> bdd_printdot(x)),
                stopped("bdd_fnprintdot", () -> bdd_fnprintdot(file(), x)),
                stopped("bdd_fprintset", () -> bdd_fprintset(out(), x)),
                stopped("fdd_printset", () -> fdd_printset(x)),
                stopped("bdd_save", () -> bdd_save(out(), x)),
                stopped("bdd_fnsave", () -> bdd_fnsave(file(), x)),
                stopped("bdd_satcountset", () -> bdd_satcountset(x, x)),
                stopped("bdd_anodecount", () -> bdd_anodecount(ints(x), 1)),
                stopped("bdd_load", () -> bdd_load(NativeSupport.fopen("/dev/null", "r"), cell())),
                stopped("bdd_fnload", () -> bdd_fnload(file(), cell())),
                stopped("bdd_newpair", () -> bdd_newpair()),
                new Case("bdd_reorder without variables", Start.NO_VARIABLES, null, null, () -> bdd_reorder(get_BDD_REORDER_SIFT())),
                new Case("bdd_setvarorder__SWIG_0 without variables", Start.NO_VARIABLES, null, null, () -> bdd_setvarorder__SWIG_0(new int[0])),
                new Case("bdd_setvarorder__SWIG_1 without variables", Start.NO_VARIABLES, null, null, () -> bdd_setvarorder__SWIG_1(ints(0))),
                new Case("bdd_printall without variables", Start.NO_VARIABLES, null, null, () -> bdd_printall()),
                new Case("bdd_veccompose without variables", Start.NO_VARIABLES, null, null, () -> {
                    long pair = bdd_newpair();
                    bdd_resetpair(pair);
                    if (bdd_veccompose(bdd_true(), pair) != bdd_true() || bdd_veccompose(bdd_false(), pair) != bdd_false()) throw new AssertionError("not the constant");
                    bdd_freepair(pair);
                })));
        List<Case> ids = new ArrayList<>();
        for (int id : new int[] {1 << 20, Integer.MAX_VALUE, -7}) {
            ids.add(unknown("bdd_printtable " + id, () -> bdd_printtable(id)));
            ids.add(unknown("bdd_printset " + id, () -> bdd_printset(id)));
            ids.add(unknown("bdd_fprintset " + id, () -> bdd_fprintset(out(), id)));
            ids.add(unknown("bdd_fprintdot " + id, () -> bdd_fprintdot(out(), id)));
            ids.add(unknown("bdd_fprinttable " + id, () -> bdd_fprinttable(out(), id)));
            ids.add(unknown("fdd_fprintset " + id, () -> fdd_fprintset(out(), id)));
            ids.add(unknown("bdd_save " + id, () -> bdd_save(out(), id)));
            ids.add(unknown("bdd_fnsave " + id, () -> bdd_fnsave(file(), id)));
            ids.add(unknown("bdd_satcountset r " + id, () -> bdd_satcountset(id, x)));
            ids.add(unknown("bdd_satcountset varset " + id, () -> bdd_satcountset(x, id)));
            ids.add(unknown("bdd_satcountlnset " + id, () -> bdd_satcountlnset(id, x)));
            ids.add(unknown("bdd_satoneset pol " + id, () -> bdd_satoneset(x, x, id)));
            ids.add(unknown("fdd_scanallvar " + id, () -> fdd_scanallvar(id)));
            ids.add(unknown("bdd_anodecount " + id, () -> bdd_anodecount(ints(x, id), 2)));
        }
        t.put("unknown-ids", ids);
        t.put("array-contents", List.of(
                new Case("bdd_setvarorder__SWIG_1 twice", Start.RUNNING, IllegalArgumentException.class,
                        "bdd_setvarorder__SWIG_1: variable 0 appears twice (again at level 1)", () -> bdd_setvarorder__SWIG_1(ints(0, 0, 1, 2, 3, 4))),
                new Case("bdd_setvarorder__SWIG_0 twice", Start.RUNNING, IllegalArgumentException.class,
                        "bdd_setvarorder__SWIG_0: variable 5 appears twice (again at level 5)", () -> bdd_setvarorder__SWIG_0(new int[] {0, 1, 2, 3, 5, 5})),
                new Case("bdd_setvarorder__SWIG_1 range", Start.RUNNING, IllegalArgumentException.class,
                        "variable 6 at level 5 is not below bdd_varnum() 6", () -> bdd_setvarorder__SWIG_1(ints(0, 1, 2, 3, 4, 6))),
                new Case("fdd_extdomain 0", Start.RUNNING, RuntimeException.class, "Value out of range", () -> fdd_extdomain(ints(4, 0), 2)),
                new Case("fdd_extdomain -3", Start.RUNNING, RuntimeException.class, "Value out of range", () -> fdd_extdomain(ints(-3), 1)),
                new Case("fdd_extdomain 2^30", Start.RUNNING, RuntimeException.class, "Value out of range", () -> fdd_extdomain(ints(8, 1 << 30), 2)),
                new Case("fdd_extdomain max", Start.RUNNING, RuntimeException.class, "Value out of range", () -> fdd_extdomain(ints(Integer.MAX_VALUE), 1))));
        t.put("collections", List.of(
                new Case("bdd_fullsatone filling a small table", Start.RUNNING, null, null, () -> {
                    bdd_done();
                    bdd_init(100, 10);
                    setuperrorhandler();
                    bdd_setvarnum(5);
                    bdd_extvarnum(37);
                    int cube = bdd_fullsatone(bdd_nithvar(0));
                    if (bdd_satcountln(cube) != 0 || bdd_restrict(cube, bdd_ithvar(0)) != bdd_false()) throw new AssertionError("not a full assignment");
                }),
                new Case("operations on unreferenced operands collecting inside", Start.RUNNING, null, null, () -> {
                    bdd_setvarnum(20);
                    int parity = bdd_addref(bdd_false());
                    for (int v = 19; v >= 0; v--) parity = bdd_addref(bdd_xor(parity, bdd_ithvar(v)));
                    fillTableBut(10);
                    bdd_delref(parity);  // unreferenced, still in the table
                    int[] results = {
                        bdd_addref(bdd_not(parity)), bdd_addref(bdd_and(parity, bdd_ithvar(0))),
                        bdd_addref(bdd_buildcube(0, 1, ints(parity))), bdd_addref(bdd_exist(parity, bdd_ithvar(3)))};
                    double[] expected = {1 << 19, 1 << 18, 1 << 19, 1 << 20};
                    for (int i = 0; i < results.length; i++) {
                        if (bdd_satcount(results[i]) != expected[i]) throw new AssertionError("result " + i + ": " + bdd_satcount(results[i]));
                    }
                }),
                new Case("variables declared beyond a small table", Start.RUNNING, null, null, () -> {
                    for (int vars = 5; vars <= 60; vars += 5) {
                        bdd_done();
                        bdd_init(2, 100);
                        setuperrorhandler();
                        bdd_setvarnum(4);
                        dirtyFreedBlocks(2 * vars + 4);
                        bdd_setvarnum(vars);
                        if (bdd_var(bdd_ithvar(vars - 1)) != vars - 1) throw new AssertionError("variable " + (vars - 1));
                    }
                    bdd_done();
                    bdd_init(10, 2);
                    setuperrorhandler();
                    dirtyFreedBlocks(2 * 40 + 4);  // the reference stack of 40 variables reuses one
                    bdd_setvarnum(40);
                    dirtyFreedBlocks(2 * 70 + 4);
                    if (bdd_extvarnum(30) != 40) throw new AssertionError("the first new variable is not 40");
                    int[] sizes = new int[20];
                    java.util.Arrays.fill(sizes, 1000);
                    dirtyFreedBlocks(2 * 200 + 4);
                    int first = fdd_extdomain(NativeSupport.intArray(sizes), sizes.length);  // on variables 0 to 199
                    int cube = bdd_addref(bdd_true());
                    for (int v = bdd_varnum() - 1; v >= 0; v--) cube = bdd_addref(bdd_and(cube, bdd_nithvar(v)));
                    if (bdd_varnum() != 200 || first != 0 || bdd_var(bdd_ithvar(199)) != 199 || bdd_satcountln(cube) != 0) throw new AssertionError("variables " + bdd_varnum());
                }),
                new Case("bdd_not collecting over a new reference stack", Start.RUNNING, null, null, () -> {
                    bdd_done();
                    bdd_init(10, 2);
                    setuperrorhandler();
                    dirtyFreedBlocks(2 * 20 + 4);  // the reference stack of 20 variables reuses one
                    bdd_setvarnum(20);
                    int cube = bdd_addref(bdd_true());
                    for (int v = 19; v >= 0; v--) cube = bdd_addref(bdd_and(cube, bdd_nithvar(v)));
                    int not = bdd_not(cube);  // the table is full: a collection inside the recursion
                    if (bdd_satcount(not) != (1 << 20) - 1) throw new AssertionError("satcount " + bdd_satcount(not));
                })));
        t.put("files", List.of(
                new Case("bdd_fnload of more variables than the kernel's", Start.RUNNING, RuntimeException.class, "Unknown variable",
                        () -> bdd_fnload(wideFile(), cell())),
                new Case("bdd_load of more variables than the kernel's", Start.RUNNING, RuntimeException.class, "Unknown variable",
                        () -> bdd_load(NativeSupport.fopen(wideFile(), "r"), cell())),
                new Case("bdd_fnload of the kernel's variables", Start.RUNNING, null, null, () -> {
                    int f = bdd_and(bdd_ithvar(0), bdd_nithvar(5));
                    bdd_fnsave(file(), f);
                    long root = cell();
                    bdd_fnload(file(), root);
                    if (NativeSupport.getInt(root) != f) throw new AssertionError("loaded " + NativeSupport.getInt(root));
                })));
        t.put("blocks", List.of(
                new Case("bdd_intaddvarblock after bdd_swapvar", Start.RUNNING, RuntimeException.class, BLOCK, () -> {
                    bdd_swapvar(2, 5);
                    bdd_intaddvarblock(1, 3, get_BDD_REORDER_FIXED());
                }),
                new Case("bdd_addvarblock after bdd_setvarorder", Start.RUNNING, RuntimeException.class, BLOCK, () -> {
                    bdd_setvarorder__SWIG_0(new int[] {1, 0, 2, 3, 4, 5});
                    bdd_addvarblock(bdd_and(bdd_ithvar(1), bdd_and(bdd_ithvar(2), bdd_ithvar(3))), get_BDD_REORDER_FIXED());
                }),
                new Case("bdd_addvarblock of variables whose range the order has moved apart", Start.RUNNING, RuntimeException.class, BLOCK, () -> {
                    bdd_setvarorder__SWIG_0(new int[] {3, 1, 2, 0, 4, 5});  // variables 2 and 4 keep their levels, 3 does not
                    bdd_addvarblock(bdd_makeset__SWIG_0(new int[] {2, 4}, 2), get_BDD_REORDER_FIXED());
                }),
                new Case("fdd_intaddvarblock after bdd_swapvar", Start.NO_VARIABLES, RuntimeException.class, BLOCK, () -> {
                    fdd_extdomain(ints(4, 4), 2);  // domain 0 on variables 0 and 2, domain 1 on 1 and 3
                    bdd_swapvar(2, 3);
                    fdd_intaddvarblock(0, 0, get_BDD_REORDER_FIXED());
                }),
                new Case("a block of interleaved domains", Start.NO_VARIABLES, null, null, () -> {
                    fdd_extdomain(ints(16, 16), 2);
                    bdd_addref(fdd_equals(0, 1));
                    fdd_intaddvarblock(0, 0, get_BDD_REORDER_FIXED());
                    bdd_reorder(get_BDD_REORDER_SIFT());
                })));
        t.put("growth", List.of(
                new Case("bdd_setmaxincrease max", Start.RUNNING, IllegalArgumentException.class,
                        "bdd_setmaxincrease: 2147483647 would overflow the node table size (at most 1073741823)", () -> {
                            bdd_setmaxincrease(Integer.MAX_VALUE);
                        }),
                new Case("bdd_setmaxincrease 2^30", Start.RUNNING, IllegalArgumentException.class,
                        "bdd_setmaxincrease: 1073741824 would overflow the node table size (at most 1073741823)", () -> {
                            bdd_setmaxincrease(1 << 30);
                        }),
                new Case("bdd_setmaxincrease largest", Start.RUNNING, null, null, () -> {
                    bdd_setmaxincrease(0x3fffffff);
                    bdd_setvarnum(65539);
                }),
                new Case("bdd_setvarnum beyond the node limit", Start.RUNNING, RuntimeException.class, NODE_LIMIT, () -> {
                    bdd_setmaxnodenum(1100);
                    bdd_setvarnum(1000);
                }),
                new Case("bdd_extvarnum beyond the node limit", Start.RUNNING, RuntimeException.class, NODE_LIMIT, () -> {
                    bdd_setmaxnodenum(1100);
                    bdd_extvarnum(600);
                }),
                new Case("fdd_extdomain beyond the node limit", Start.RUNNING, RuntimeException.class, NODE_LIMIT, () -> {
                    bdd_setmaxnodenum(1100);
                    int[] sizes = new int[20];
                    java.util.Arrays.fill(sizes, 1 << 29);
                    fdd_extdomain(NativeSupport.intArray(sizes), sizes.length);
                }),
                new Case("bdd_extvarnum with an increase too small to grow", Start.RUNNING, RuntimeException.class, NODE_LIMIT, () -> {
                    bdd_setmaxincrease(10);
                    bdd_extvarnum(65539);
                }),
                new Case("bdd_init above a node limit set while stopped", Start.STOPPED, null, null, () -> {
                    bdd_setmaxnodenum(5);
                    bdd_init(1000, 100);
                    setuperrorhandler();
                    bdd_setvarnum(40);
                    bdd_reorder(get_BDD_REORDER_SIFT());
                }),
                new Case("bdd_reorder on a full table", Start.RUNNING, RuntimeException.class, NODE_LIMIT, () -> {
                    fillTable();
                    bdd_reorder(get_BDD_REORDER_SIFT());
                }),
                new Case("bdd_setvarorder__SWIG_0 on a full table", Start.RUNNING, RuntimeException.class, NODE_LIMIT, () -> {
                    fillTable();
                    int[] order = new int[bdd_varnum()];
                    for (int i = 0; i < order.length; i++) order[i] = order.length - 1 - i;
                    bdd_setvarorder__SWIG_0(order);
                }),
                new Case("bdd_swapvar on a full table", Start.RUNNING, RuntimeException.class, NODE_LIMIT, () -> {
                    fillTable();
                    bdd_swapvar(0, 1);
                })));
        return t;
    }

    /** The child: runs the table named by args[0], one fresh kernel per case. */
    public static final class Cases {
        private Cases() {}

        public static void main(String[] args) {
            for (Case c : tables().get(args[0])) {
                bdd_init(1000, 100);
                setuperrorhandler();
                if (c.start() != Start.NO_VARIABLES) bdd_setvarnum(6);
                if (c.start() == Start.STOPPED) bdd_done();
                Throwable thrown = null;
                try {
                    c.call().run();
                } catch (Throwable e) {
                    thrown = e;
                }
                String got = thrown == null ? "nothing" : thrown.getClass().getName() + ": " + thrown.getMessage();
                String expected = c.raises() == null ? "nothing" : c.raises().getName() + ": " + c.message();
                set_bdd_errno(null);
                if (bdd_isrunning() == 0) bdd_init(1000, 100);
                setuperrorhandler();
                bdd_setmaxnodenum(0);  // a case that filled the table to its limit lifts it
                System.out.println((got.equals(expected) && works() ? "ok " : "FAILED ") + c.name() + " -> " + got);
                System.out.flush();
                bdd_done();
            }
            System.exit(0);
        }

        /** The kernel still computes: x0 and x1 holds on a quarter of the assignments, domains come and go. */
        private static boolean works() {
            if (bdd_varnum() < 6) bdd_setvarnum(6);
            int f = bdd_addref(bdd_and(bdd_ithvar(0), bdd_ithvar(1)));
            fdd_clearall();
            int domain = fdd_extdomain(NativeSupport.intArray(new int[] {4}), 1);
            boolean domains = fdd_domainsize(domain) == 4;
            fdd_clearall();
            bdd_gbc();
            if (bdd_varnum() <= 100) bdd_reorder(get_BDD_REORDER_SIFT());
            return bdd_satcountln(f) == bdd_varnum() - 2 && domains;
        }
    }

    @ParameterizedTest
    @ValueSource(strings = {"null-handles", "negative-counts", "kernel-state", "unknown-ids", "array-contents", "collections", "files", "blocks", "growth"})
    void refusedAndTheKernelStillWorks(String table) throws Exception {
        ChildJvm.Run run = ChildJvm.runMain(Cases.class, table);
        List<String> lines = run.stdout().lines().filter(l -> l.startsWith("ok ") || l.startsWith("FAILED ")).toList();
        List<String> failed = lines.stream().filter(l -> l.startsWith("FAILED ")).toList();
        assertEquals(List.of(), failed, run.stderr());
        List<Case> cases = tables().get(table);
        assertEquals(cases.size(), lines.size(),
                "the child stopped after " + (lines.isEmpty() ? "no case" : lines.get(lines.size() - 1)) + "; status " + run.status() + "\n" + run.stderr());
        assertEquals(0, run.status(), run.stderr());
    }

    /** The package's text reaches the standard output before what the host prints next. */
    @Test
    void printingIsFlushedBeforeLaterOutput() throws Exception {
        ChildJvm.Run run = ChildJvm.runMain(Printing.class);
        assertEquals(0, run.status(), run.stderr());
        String out = run.stdout();
        assertTrue(out.indexOf("<0:1>") >= 0 && out.indexOf("<0:1>") < out.indexOf("after bdd_printset"), out);
        assertTrue(out.indexOf("digraph G") < out.indexOf("after bdd_printdot"), out);
        assertTrue(out.indexOf("after bdd_printdot") < out.indexOf("stream holds <0:1>"), out);
    }

    public static final class Printing {
        private Printing() {}

        public static void main(String[] args) throws Exception {
            bdd_init(1000, 100);
            setuperrorhandler();
            bdd_setvarnum(2);
            bdd_printset(bdd_ithvar(0));
            System.out.println("after bdd_printset");
            System.out.flush();
            bdd_printdot(bdd_ithvar(1));
            System.out.println("after bdd_printdot");
            System.out.flush();
            Path file = work().resolve("bad-input-flush.txt");
            long f = NativeSupport.fopen(file.toString(), "w");
            bdd_fprintset(f, bdd_ithvar(0));
            System.out.println("stream holds " + Files.readString(file).strip());  // read before fclose
            NativeSupport.fclose(f);
            bdd_done();
            System.exit(0);
        }
    }
}
