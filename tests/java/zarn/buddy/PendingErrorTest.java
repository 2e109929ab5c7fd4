package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static zarn.internal.buddy.BuddyJNI.*;

import java.util.Map;
import java.util.TreeMap;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;
import zarn.test.NativeSupport;

/**
 * Every native of the operation, printing, file, order, block and domain areas ends with the
 * pending error check: with a message pending, each raises it, also when its own work succeeded.
 */
class PendingErrorTest extends KernelFixture {

    static final String MESSAGE = "pending from an earlier call";

    long pair, stream, in, ints, order, cell, count;
    int f, s;
    int[] javaInts;

    @BeforeEach
    void handles() {
        long sizes = NativeSupport.intArray(new int[] {4, 4});
        fdd_extdomain(sizes, 2);
        NativeSupport.free(sizes);
        pair = bdd_newpair();
        stream = NativeSupport.fopen(work().resolve("pending.txt").toString(), "w");
        ints = NativeSupport.intArray(new int[] {0, 1});
        cell = NativeSupport.calloc(1, 8);
        count = NativeSupport.calloc(1, 8);
        f = bdd_addref(bdd_and(v(0), v(1)));
        s = bdd_addref(set(0));
        javaInts = new int[] {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        order = NativeSupport.intArray(javaInts);
        bdd_fnsave(saved(), f);
        in = NativeSupport.fopen(saved(), "r");
    }

    @AfterEach
    void release() {
        clearError();
        bdd_freepair(pair);
        NativeSupport.fclose(stream);
        NativeSupport.fclose(in);
        for (long p : new long[] {ints, order, cell, count}) NativeSupport.free(p);
    }

    static String saved() {
        return work().resolve("pending-saved.bdd").toString();
    }

    @Override
    int variables() {
        return 10;
    }

    static Stream<String> natives() {
        return new PendingErrorTest().calls().keySet().stream();
    }

    Map<String, Executable> calls() {
        Map<String, Executable> c = new TreeMap<>();
        int and = 0;
        c.put("bdd_not", () -> bdd_not(f));
        c.put("bdd_and", () -> bdd_and(f, s));
        c.put("bdd_or", () -> bdd_or(f, s));
        c.put("bdd_xor", () -> bdd_xor(f, s));
        c.put("bdd_imp", () -> bdd_imp(f, s));
        c.put("bdd_biimp", () -> bdd_biimp(f, s));
        c.put("bdd_apply", () -> bdd_apply(f, s, and));
        c.put("bdd_ite", () -> bdd_ite(f, s, f));
        c.put("bdd_restrict", () -> bdd_restrict(f, s));
        c.put("bdd_constrain", () -> bdd_constrain(f, s));
        c.put("bdd_simplify", () -> bdd_simplify(f, s));
        c.put("bdd_compose", () -> bdd_compose(f, s, 1));
        c.put("bdd_exist", () -> bdd_exist(f, s));
        c.put("bdd_forall", () -> bdd_forall(f, s));
        c.put("bdd_unique", () -> bdd_unique(f, s));
        c.put("bdd_appex", () -> bdd_appex(f, s, and, s));
        c.put("bdd_appall", () -> bdd_appall(f, s, and, s));
        c.put("bdd_appuni", () -> bdd_appuni(f, s, and, s));
        c.put("bdd_support", () -> bdd_support(f));
        c.put("bdd_makeset__SWIG_0", () -> bdd_makeset__SWIG_0(javaInts, 2));
        c.put("bdd_makeset__SWIG_1", () -> bdd_makeset__SWIG_1(ints, 2));
        c.put("bdd_scanset", () -> bdd_scanset(bdd_true(), cell, count));
        c.put("bdd_buildcube", () -> bdd_buildcube(1, 1, ints));
        c.put("bdd_ibuildcube", () -> bdd_ibuildcube(1, 2, ints));
        c.put("bdd_newpair", () -> bdd_freepair(bdd_newpair()));
        c.put("bdd_setpair", () -> bdd_setpair(pair, 0, 2));
        c.put("bdd_setpairs__SWIG_0", () -> bdd_setpairs__SWIG_0(pair, javaInts, javaInts, 2));
        c.put("bdd_setpairs__SWIG_1", () -> bdd_setpairs__SWIG_1(pair, ints, ints, 2));
        c.put("bdd_setbddpair", () -> bdd_setbddpair(pair, 0, f));
        c.put("bdd_setbddpairs", () -> bdd_setbddpairs(pair, ints, ints, 0));
        c.put("bdd_resetpair", () -> bdd_resetpair(pair));
        c.put("bdd_freepair", () -> bdd_freepair(0));
        c.put("bdd_replace", () -> bdd_replace(f, pair));
        c.put("bdd_veccompose", () -> bdd_veccompose(f, pair));
        c.put("bdd_satone", () -> bdd_satone(f));
        c.put("bdd_fullsatone", () -> bdd_fullsatone(f));
        c.put("bdd_satoneset", () -> bdd_satoneset(f, s, bdd_true()));
        c.put("bdd_allsat", () -> bdd_allsat(f, NativeSupport.callback("allsat")));
        c.put("bdd_nodecount", () -> bdd_nodecount(f));
        c.put("bdd_anodecount", () -> bdd_anodecount(ints, 0));
        c.put("bdd_satcount", () -> bdd_satcount(f));
        c.put("bdd_satcountln", () -> bdd_satcountln(f));
        c.put("bdd_pathcount", () -> bdd_pathcount(f));
        c.put("bdd_satcountset", () -> bdd_satcountset(f, s));
        c.put("bdd_satcountlnset", () -> bdd_satcountlnset(f, s));
        c.put("bdd_varprofile", () -> NativeSupport.free(bdd_varprofile(f)));
        c.put("bdd_printall", () -> stdout(() -> bdd_printall()));
        c.put("bdd_fprintall", () -> bdd_fprintall(stream));
        c.put("bdd_printorder", () -> stdout(() -> bdd_printorder()));
        c.put("bdd_fprintorder", () -> bdd_fprintorder(stream));
        c.put("bdd_printtable", () -> stdout(() -> bdd_printtable(f)));
        c.put("bdd_fprinttable", () -> bdd_fprinttable(stream, f));
        c.put("bdd_printset", () -> stdout(() -> bdd_printset(f)));
        c.put("bdd_fprintset", () -> bdd_fprintset(stream, f));
        c.put("bdd_printdot", () -> stdout(() -> bdd_printdot(f)));
        c.put("bdd_fprintdot", () -> bdd_fprintdot(stream, f));
        c.put("bdd_fnprintdot", () -> bdd_fnprintdot(work().resolve("pending.dot").toString(), f));
        c.put("bdd_save", () -> bdd_save(stream, f));
        c.put("bdd_load", () -> bdd_load(in, cell));
        c.put("bdd_fnsave", () -> bdd_fnsave(work().resolve("pending.bdd").toString(), f));
        c.put("bdd_fnload", () -> bdd_fnload(saved(), cell));
        c.put("bdd_swapvar", () -> bdd_swapvar(0, 1));
        c.put("bdd_var2level", () -> bdd_var2level(0));
        c.put("bdd_level2var", () -> bdd_level2var(0));
        c.put("bdd_reorder", () -> bdd_reorder(0));
        c.put("bdd_autoreorder", () -> bdd_autoreorder(0));
        c.put("bdd_autoreorder_times", () -> bdd_autoreorder_times(0, 1));
        c.put("bdd_getreorder_method", () -> bdd_getreorder_method());
        c.put("bdd_getreorder_times", () -> bdd_getreorder_times());
        c.put("bdd_reorder_gain", () -> bdd_reorder_gain());
        c.put("bdd_disable_reorder", () -> bdd_disable_reorder());
        c.put("bdd_enable_reorder", () -> bdd_enable_reorder());
        c.put("bdd_reorder_verbose", () -> bdd_reorder_verbose(0));
        c.put("bdd_default_reohandler", () -> bdd_default_reohandler(1));
        c.put("bdd_reorder_probe", () -> bdd_reorder_probe(0));
        c.put("bdd_setvarorder__SWIG_0", () -> bdd_setvarorder__SWIG_0(javaInts));
        c.put("bdd_setvarorder__SWIG_1", () -> bdd_setvarorder__SWIG_1(order));
        c.put("bdd_clrvarblocks", () -> bdd_clrvarblocks());
        c.put("bdd_varblockall", () -> bdd_varblockall());
        c.put("bdd_addvarblock", () -> bdd_addvarblock(s, 0));
        c.put("bdd_intaddvarblock", () -> bdd_intaddvarblock(0, 1, 0));
        c.put("bdd_blockfile_hook", () -> bdd_blockfile_hook(0));
        c.put("fdd_extdomain", () -> fdd_extdomain(ints, 0));
        c.put("fdd_overlapdomain", () -> fdd_overlapdomain(0, 1));
        c.put("fdd_clearall", () -> fdd_clearall());
        c.put("fdd_domainnum", () -> fdd_domainnum());
        c.put("fdd_domainsize", () -> fdd_domainsize(0));
        c.put("fdd_varnum", () -> fdd_varnum(0));
        c.put("fdd_vars", () -> fdd_vars(0));
        c.put("fdd_ithvar", () -> fdd_ithvar(0, 1));
        c.put("fdd_ithset", () -> fdd_ithset(0));
        c.put("fdd_domain", () -> fdd_domain(0));
        c.put("fdd_equals", () -> fdd_equals(0, 1));
        c.put("fdd_scanvar", () -> fdd_scanvar(f, 0));
        c.put("fdd_scanallvar", () -> fdd_scanallvar(bdd_false()));
        c.put("fdd_scanset", () -> fdd_scanset(bdd_true(), cell, count));
        c.put("fdd_makeset", () -> fdd_makeset(ints, 1));
        c.put("fdd_intaddvarblock", () -> fdd_intaddvarblock(0, 0, 0));
        c.put("fdd_setpair", () -> fdd_setpair(pair, 0, 1));
        c.put("fdd_setpairs", () -> fdd_setpairs(pair, ints, ints, 0));
        c.put("fdd_printset", () -> stdout(() -> fdd_printset(f)));
        c.put("fdd_fprintset", () -> fdd_fprintset(stream, f));
        c.put("fdd_file_hook", () -> fdd_file_hook(0));
        return c;
    }

    @ParameterizedTest
    @MethodSource("natives")
    void raisesThePendingMessage(String name) {
        Executable call = calls().get(name);
        assertThrows(RuntimeException.class, () -> set_bdd_errno(MESSAGE));
        RuntimeException e = assertThrows(RuntimeException.class, call, name);
        assertEquals(MESSAGE, e.getMessage(), name);
        assertArrayEquals(new int[] {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, javaInts, name);
    }
}
