package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.util.function.IntSupplier;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import zarn.internal.buddy.BuddyJNI;

/** The package's constants, and the pending message raised by their getters. */
class ConstantsTest extends SmallKernelFixture {

    static IntSupplier getter(String name) throws ReflectiveOperationException {
        var m = BuddyJNI.class.getMethod("get_" + name);
        return () -> {
            try {
                return (int) m.invoke(null);
            } catch (java.lang.reflect.InvocationTargetException e) {
                throw (RuntimeException) e.getCause();
            } catch (IllegalAccessException e) {
                throw new AssertionError(e);
            }
        };
    }

    @ParameterizedTest
    @CsvSource({
        "bddop_and, 0", "bddop_xor, 1", "bddop_or, 2", "bddop_nand, 3", "bddop_nor, 4", "bddop_imp, 5",
        "bddop_biimp, 6", "bddop_diff, 7", "bddop_less, 8", "bddop_invimp, 9", "bddop_not, 10",
        "bddop_simplify, 11", "bddfalse, 0", "bddtrue, 1",
        "BDD_REORDER_NONE, 0", "BDD_REORDER_WIN2, 1", "BDD_REORDER_WIN2ITE, 2", "BDD_REORDER_SIFT, 3",
        "BDD_REORDER_SIFTITE, 4", "BDD_REORDER_WIN3, 5", "BDD_REORDER_WIN3ITE, 6", "BDD_REORDER_RANDOM, 7",
        "BDD_REORDER_FREE, 0", "BDD_REORDER_FIXED, 1",
        "BDD_MEMORY, -1", "BDD_VAR, -2", "BDD_RANGE, -3", "BDD_DEREF, -4", "BDD_RUNNING, -5", "BDD_FILE, -6",
        "BDD_FORMAT, -7", "BDD_ORDER, -8", "BDD_BREAK, -9", "BDD_VARNUM, -10", "BDD_NODES, -11", "BDD_OP, -12",
        "BDD_VARSET, -13", "BDD_VARBLK, -14", "BDD_DECVNUM, -15", "BDD_REPLACE, -16", "BDD_NODENUM, -17",
        "BDD_ILLBDD, -18", "BDD_SIZE, -19", "BVEC_SIZE, -20", "BVEC_SHIFT, -21", "BVEC_DIVZERO, -22",
        "BDD_ERRNUM, 24",
    })
    void eachConstantHasThePackagesValue(String name, int value) throws ReflectiveOperationException {
        assertEquals(value, getter(name).getAsInt());
    }

    @ParameterizedTest
    @CsvSource(delimiter = '|', value = {
        "BDD_MEMORY | Out of memory",
        "BDD_VAR | Unknown variable",
        "BDD_RANGE | Value out of range",
        "BDD_DEREF | Unknown BDD root dereferenced",
        "BDD_RUNNING | bdd_init() called twice",
        "BDD_FILE | File operation failed",
        "BDD_FORMAT | Incorrect file format",
        "BDD_ORDER | Variables not in ascending order",
        "BDD_BREAK | User called break",
        "BDD_VARNUM | Mismatch in size of variable sets",
        "BDD_NODES | Cannot allocate fewer nodes than already in use",
        "BDD_OP | Unknown operator",
        "BDD_VARSET | Illegal variable set",
        "BDD_VARBLK | Bad variable block operation",
        "BDD_DECVNUM | Trying to decrease the number of variables",
        "BDD_REPLACE | Trying to replace with variables already in the bdd",
        "BDD_NODENUM | Number of nodes reached user defined maximum",
        "BDD_ILLBDD | Unknown BDD - was not in node table",
        "BDD_SIZE | Bad size argument",
        "BVEC_SIZE | Mismatch in bitvector size",
        "BVEC_SHIFT | Illegal shift-left/right parameter",
        "BVEC_DIVZERO | Division by zero",
    })
    void errorCodesHaveTheirTexts(String name, String text) throws ReflectiveOperationException {
        assertEquals(text, BuddyJNI.bdd_errstring(getter(name).getAsInt()));
    }

    @Test
    void getterRaisesAPendingMessage() {
        assertThrows(RuntimeException.class, () -> BuddyJNI.set_bdd_errno("pending"));
        for (String name : new String[] {"bddtrue", "bddop_and", "BDD_ERRNUM", "BDD_REORDER_SIFT"}) {
            RuntimeException e = assertThrows(RuntimeException.class, () -> getter(name).getAsInt());
            assertEquals("pending", e.getMessage());
        }
        RuntimeException e = assertThrows(RuntimeException.class, BuddyJNI::new_bddStat);
        assertEquals("pending", e.getMessage());
    }
}
