package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static zarn.internal.buddy.BuddyJNI.*;

import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/** Quantification over variable sets, and the fused apply-and-quantify forms. */
class QuantifiersTest extends KernelFixture {

    @Test
    void quantifiersOverOneVariable() {
        assertEquals(v(1), bdd_exist(bdd_and(v(0), v(1)), set(0)));
        assertEquals(v(1), bdd_forall(bdd_or(v(0), v(1)), set(0)));
        assertEquals(bdd_true(), bdd_unique(bdd_xor(v(0), v(1)), set(0)));
    }

    // Unique quantification is the exclusive or of the two cofactors: false wherever the function
    // does not depend on the variable.
    @Test
    void uniqueIsTheExclusiveOrOfTheCofactors() {
        assertEquals(v(1), bdd_unique(bdd_and(v(0), v(1)), set(0)));
        assertEquals(nv(1), bdd_unique(bdd_or(v(0), v(1)), set(0)));
        assertEquals(bdd_false(), bdd_unique(v(1), set(0)));
        assertEquals(bdd_false(), bdd_unique(bdd_true(), set(2)));
        assertEquals(bdd_false(), bdd_unique(bdd_and(v(0), v(1)), set(0, 2)));
        assertEquals(bdd_true(), bdd_unique(bdd_ite(v(0), v(1), bdd_xor(v(1), v(2))), set(0, 2)));
    }

    @Test
    void appuniQuantifiesUniquelyNotUniversally() {
        assertEquals(nv(1), bdd_appuni(v(0), v(1), get_bddop_or(), set(0)));
        assertEquals(v(1), bdd_appall(v(0), v(1), get_bddop_or(), set(0)));
    }

    @Test
    void quantifyingOverTheEmptySetChangesNothing() {
        int f = bdd_xor(v(0), v(1));
        assertEquals(f, bdd_exist(f, bdd_true()));
        assertEquals(f, bdd_forall(f, bdd_true()));
    }

    // appex, appall and appuni equal the operator followed by the quantifier, for each operator
    // and a few sets.
    @ParameterizedTest
    @CsvSource({
        "and, 0", "and, 0 2", "or, 1", "xor, 0 1 2", "nand, 2", "nor, 0 3", "imp, 1 3", "biimp, 0",
        "diff, 2 3", "less, 0 1", "invimp, 3",
    })
    void applyAndQuantifyIsTheComposition(String op, String vars) {
        int[] indices = java.util.Arrays.stream(vars.split(" ")).mapToInt(Integer::parseInt).toArray();
        int q = set(indices);
        int l = bdd_or(bdd_and(v(0), v(2)), bdd_xor(v(1), v(3)));
        int r = bdd_ite(v(2), v(0), bdd_and(v(1), nv(3)));
        int c = OperatorsTest.code(op);
        int applied = bdd_apply(l, r, c);
        assertEquals(bdd_exist(applied, q), bdd_appex(l, r, c, q));
        assertEquals(bdd_forall(applied, q), bdd_appall(l, r, c, q));
        assertEquals(bdd_unique(applied, q), bdd_appuni(l, r, c, q));
    }

    @Test
    void relationalProductJoinsOnTheSharedVariable() {
        // R(x0, x1) = x0 -> x1 as a pair (x0 = 1, x1 = 1) and S(x1, x2) = (x1 = 1, x2 = 0):
        // composing over x1 gives x0 & !x2.
        int r = bdd_and(v(0), v(1));
        int s = bdd_and(v(1), nv(2));
        assertEquals(bdd_and(v(0), nv(2)), bdd_appex(r, s, get_bddop_and(), set(1)));
    }

    @Test
    void applyAndQuantifyRefusesAOneOperandCode() {
        assertPackageError("Unknown operator", () -> bdd_appex(v(0), v(1), get_bddop_not(), set(0)));
    }
}
