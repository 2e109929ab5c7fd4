package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static zarn.internal.buddy.BuddyJNI.*;

import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import zarn.test.NativeSupport;

/** Variable blocks: adding them, what reordering does with them, removing them, their printer. */
class BlocksTest extends KernelFixture {

    @Test
    void blocksAreNumberedInOrderOfAddition() {
        assertEquals(0, bdd_intaddvarblock(0, 1, get_BDD_REORDER_FIXED()));
        assertEquals(1, bdd_addvarblock(set(3, 4, 5), get_BDD_REORDER_FREE()));
        bdd_clrvarblocks();
        assertEquals(0, bdd_intaddvarblock(2, 3, get_BDD_REORDER_FREE()));
    }

    @ParameterizedTest
    @CsvSource({"-1, 2", "0, 6", "4, 9"})
    void aBlockOutsideTheVariablesIsAnError(int first, int last) {
        assertPackageError("Unknown variable", () -> bdd_intaddvarblock(first, last, get_BDD_REORDER_FIXED()));
    }

    @Test
    void overlappingBlocksAreABlockError() {
        bdd_intaddvarblock(0, 2, get_BDD_REORDER_FIXED());
        assertPackageError("Bad variable block operation", () -> bdd_intaddvarblock(1, 3, get_BDD_REORDER_FIXED()));
    }

    @Test
    void aFixedBlockMovesAsOneUnderReordering() {
        // Sifting would pull x1 and x2 apart (towards x4 and x5); the fixed block keeps them
        // adjacent and in their order.
        int f = bdd_addref(bdd_or(bdd_and(v(0), v(3)), bdd_or(bdd_and(v(1), v(4)), bdd_and(v(2), v(5)))));
        int before = bdd_nodecount(f);
        bdd_intaddvarblock(1, 2, get_BDD_REORDER_FIXED());
        bdd_varblockall();
        bdd_reorder(get_BDD_REORDER_SIFT());
        assertTrue(bdd_nodecount(f) < before);
        assertEquals(bdd_var2level(1) + 1, bdd_var2level(2));
        bdd_delref(f);
    }

    @Test
    void varblockallMakesEveryVariableABlock() {
        bdd_varblockall();
        int blocks = bdd_intaddvarblock(0, 5, get_BDD_REORDER_FREE());
        assertEquals(bdd_varnum(), blocks);
    }

    @Test
    void theBlockPrinterNamesBlocksInTheOrderListing() {
        bdd_intaddvarblock(0, 1, get_BDD_REORDER_FIXED());
        String bare = stdout(() -> bdd_printorder());
        long printer = NativeSupport.callback("file_printer");
        assertEquals(0, bdd_blockfile_hook(printer));
        String named = stdout(() -> bdd_printorder());
        assertTrue(NativeSupport.calls("file_printer") > 0);
        assertTrue(named.contains("x"), named);
        assertEquals(named, stream(file -> bdd_fprintorder(file)));
        assertEquals(printer, bdd_blockfile_hook(0));
        assertEquals(bare, stdout(() -> bdd_printorder()));
        assertEquals(0, bdd_blockfile_hook(0));
    }
}
