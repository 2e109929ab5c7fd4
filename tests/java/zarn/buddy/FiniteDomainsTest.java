package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static zarn.internal.buddy.BuddyJNI.*;

import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import zarn.test.NativeSupport;

/** Finite domains: definition, sizes and variables, value BDDs, scanning, sets, pairs, blocks, printing. */
class FiniteDomainsTest extends KernelFixture {

    @Override
    int variables() {
        return 0;
    }

    @AfterEach
    void removePrinter() {
        clearError();
        fdd_file_hook(0);
    }

    /** Defines domains of the sizes; returns the number of the first. */
    static int domains(int... sizes) {
        long dom = NativeSupport.intArray(sizes);
        try {
            return fdd_extdomain(dom, sizes.length);
        } finally {
            NativeSupport.free(dom);
        }
    }

    @Test
    void domainsAreNumberedInOrderOfDefinition() {
        assertEquals(0, domains(4, 10));
        assertEquals(2, domains(3));
        assertEquals(3, fdd_domainnum());
        assertEquals(10, fdd_domainsize(1));
        assertEquals(4, fdd_varnum(1));
        assertEquals(2 + 4 + 2, bdd_varnum());
        fdd_clearall();
        assertEquals(0, fdd_domainnum());
    }

    @Test
    void anOverlappingDomainTakesTheVariablesOfBoth() {
        domains(4, 8);
        int both = fdd_overlapdomain(0, 1);
        assertEquals(2, both);
        assertEquals(32, fdd_domainsize(both));
        assertEquals(fdd_varnum(0) + fdd_varnum(1), fdd_varnum(both));
    }

    @Test
    void aDomainNumberNotDefinedIsAnUnknownVariable() {
        domains(4);
        assertPackageError("Unknown variable", () -> fdd_domainsize(fdd_domainnum()));
    }

    @Test
    void theVariablesOfADomain() {
        domains(4, 8);  // defined together, their bits are interleaved
        assertArrayEquals(new int[] {0, 2}, NativeSupport.readInts(fdd_vars(0), fdd_varnum(0)));
        assertArrayEquals(new int[] {1, 3, 4}, NativeSupport.readInts(fdd_vars(1), fdd_varnum(1)));
        assertEquals(set(1, 3, 4), fdd_ithset(1));
        assertEquals(2, domains(2));
        assertArrayEquals(new int[] {5}, NativeSupport.readInts(fdd_vars(2), 1));
    }

    @ParameterizedTest
    @CsvSource({"0", "1", "5", "9"})
    void aValueComesBackOutOfItsBdd(int value) {
        domains(10, 3);
        int r = bdd_and(fdd_ithvar(0, value), fdd_ithvar(1, 2));
        assertEquals(value, fdd_scanvar(r, 0));
        assertEquals(2, fdd_scanvar(r, 1));
        long values = fdd_scanallvar(r);
        try {
            assertArrayEquals(new int[] {value, 2}, NativeSupport.readInts(values, 2));
        } finally {
            NativeSupport.free(values);
        }
    }

    @Test
    void aValueOutsideTheDomainIsARangeError() {
        domains(10);
        assertPackageError("Value out of range", () -> fdd_ithvar(0, 16));
    }

    @Test
    void scanningFalseGivesNoValue() {
        domains(4);
        assertEquals(-1, fdd_scanvar(bdd_false(), 0));
        assertEquals(0, fdd_scanallvar(bdd_false()));
    }

    @Test
    void theLegalValuesAndEquality() {
        domains(10, 10);
        assertEquals(10.0, bdd_satcountset(fdd_domain(0), fdd_ithset(0)));
        int eq = fdd_equals(0, 1);
        assertEquals(16.0, bdd_satcount(eq));
        assertEquals(fdd_ithvar(1, 7), bdd_exist(bdd_and(eq, fdd_ithvar(0, 7)), fdd_ithset(0)));
    }

    @Test
    void setsOfDomains() {
        domains(4, 8, 2);
        long list = NativeSupport.intArray(new int[] {0, 2});
        long cell = NativeSupport.calloc(1, NativeSupport.pointerSize());
        long count = NativeSupport.calloc(1, 4);
        try {
            int s = fdd_makeset(list, 2);
            assertEquals(bdd_and(fdd_ithset(0), fdd_ithset(2)), s);
            assertEquals(0, fdd_scanset(s, cell, count));
            long array = NativeSupport.getPointer(cell);
            assertArrayEquals(new int[] {0, 2}, NativeSupport.readInts(array, NativeSupport.getInt(count)));
            NativeSupport.free(array);
        } finally {
            NativeSupport.free(list);
            NativeSupport.free(cell);
            NativeSupport.free(count);
        }
    }

    @Test
    void pairsBetweenDomainsOfOneWidth() {
        domains(8, 8, 8, 4);
        long pair = bdd_newpair();
        long from = NativeSupport.intArray(new int[] {0, 1});
        long to = NativeSupport.intArray(new int[] {1, 2});
        try {
            assertEquals(0, fdd_setpair(pair, 0, 2));
            assertEquals(fdd_ithvar(2, 5), bdd_replace(fdd_ithvar(0, 5), pair));
            bdd_resetpair(pair);
            assertEquals(0, fdd_setpairs(pair, from, to, 2));
            assertEquals(bdd_and(fdd_ithvar(1, 3), fdd_ithvar(2, 6)),
                    bdd_replace(bdd_and(fdd_ithvar(0, 3), fdd_ithvar(1, 6)), pair));
            assertPackageError("Mismatch in size of variable sets", () -> fdd_setpair(pair, 0, 3));
        } finally {
            clearError();
            bdd_freepair(pair);
            NativeSupport.free(from);
            NativeSupport.free(to);
        }
    }

    @Test
    void aBlockPerRangeOfDomains() {
        domains(4);
        domains(4);
        domains(4);
        assertEquals(0, fdd_intaddvarblock(0, 1, get_BDD_REORDER_FIXED()));  // and nothing pending
        assertEquals(1, fdd_intaddvarblock(2, 2, get_BDD_REORDER_FREE()));
        assertPackageError("Bad variable block operation", () -> fdd_intaddvarblock(1, 2, get_BDD_REORDER_FIXED()));
        clearError();
        assertPackageError("Unknown variable", () -> fdd_intaddvarblock(2, 5, get_BDD_REORDER_FIXED()));
    }

    @Test
    void aDomainBlockKeepsItsBitsTogetherUnderReordering() {
        domains(8);
        domains(8);
        fdd_intaddvarblock(0, 0, get_BDD_REORDER_FIXED());
        fdd_intaddvarblock(1, 1, get_BDD_REORDER_FIXED());
        int eq = bdd_addref(fdd_equals(0, 1));
        bdd_reorder(get_BDD_REORDER_SIFT());
        int[] levels = new int[6];
        for (int v = 0; v < 6; v++) levels[v] = bdd_var2level(v);
        for (int d = 0; d < 2; d++) {
            assertEquals(levels[3 * d] + 1, levels[3 * d + 1]);
            assertEquals(levels[3 * d] + 2, levels[3 * d + 2]);
        }
        assertEquals(eq, fdd_equals(0, 1));
        bdd_delref(eq);
    }

    @Test
    void printsetShowsDomainValuesAndTheNamePrinterNamesDomains() {
        domains(4, 4);
        int r = bdd_and(fdd_ithvar(0, 2), fdd_ithvar(1, 1));
        String bare = stdout(() -> fdd_printset(r));
        assertEquals("<0:2, 1:1>", bare.strip());
        String[] streamed = new String[1];
        assertEquals("", stdout(() -> streamed[0] = stream(file -> fdd_fprintset(file, r))));
        assertEquals(bare, streamed[0]);
        long printer = NativeSupport.callback("file_printer");
        assertEquals(0, fdd_file_hook(printer));
        assertEquals("<x:2, x:1>", stdout(() -> fdd_printset(r)).strip());
        assertArrayEquals(new int[] {0, 1}, NativeSupport.recorded("file_printer"));
        assertEquals(printer, fdd_file_hook(0));
        assertEquals(bare, stdout(() -> fdd_printset(r)));
        assertTrue(bare.contains("0:2"));
    }
}
