package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static zarn.internal.buddy.BuddyJNI.*;

import java.util.function.IntSupplier;
import java.util.Map;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.ValueSource;

/** The connectives, bdd_apply, if-then-else, restriction, the cofactors and composition. */
class OperatorsTest extends KernelFixture {

    static final Map<String, IntSupplier> CODES = Map.ofEntries(
            Map.entry("and", () -> get_bddop_and()), Map.entry("xor", () -> get_bddop_xor()),
            Map.entry("or", () -> get_bddop_or()), Map.entry("nand", () -> get_bddop_nand()),
            Map.entry("nor", () -> get_bddop_nor()), Map.entry("imp", () -> get_bddop_imp()),
            Map.entry("biimp", () -> get_bddop_biimp()), Map.entry("diff", () -> get_bddop_diff()),
            Map.entry("less", () -> get_bddop_less()), Map.entry("invimp", () -> get_bddop_invimp()),
            Map.entry("not", () -> get_bddop_not()), Map.entry("simplify", () -> get_bddop_simplify()));

    static int code(String name) {
        return CODES.get(name).getAsInt();
    }

    // Truth tables over (x0, x1): bit a is the value at x0 = a & 1, x1 = a >> 1.
    @ParameterizedTest
    @CsvSource({
        "and, 8", "xor, 6", "or, 14", "nand, 7", "nor, 1", "imp, 13", "biimp, 9", "diff, 2", "less, 4",
        "invimp, 11",
    })
    void applyComputesEachTwoOperandOperator(String op, int table) {
        assertEquals(table, truthTable(bdd_apply(v(0), v(1), code(op)), 2));
    }

    @ParameterizedTest
    @CsvSource({"and, 8", "or, 14", "xor, 6", "imp, 13", "biimp, 9"})
    void namedConnectivesAgreeWithApply(String op, int table) {
        int f = switch (op) {
            case "and" -> bdd_and(v(0), v(1));
            case "or" -> bdd_or(v(0), v(1));
            case "xor" -> bdd_xor(v(0), v(1));
            case "imp" -> bdd_imp(v(0), v(1));
            default -> bdd_biimp(v(0), v(1));
        };
        assertEquals(table, truthTable(f, 2));
        assertEquals(bdd_apply(v(0), v(1), code(op)), f);
    }

    @Test
    void notNegates() {
        int f = bdd_or(v(0), v(1));
        assertEquals(1, truthTable(bdd_not(f), 2));
        assertEquals(f, bdd_not(bdd_not(f)));
        assertEquals(bdd_false(), bdd_not(bdd_true()));
    }

    @ParameterizedTest
    @ValueSource(strings = {"not", "simplify"})
    void applyRefusesTheOneOperandCodes(String op) {
        assertPackageError("Unknown operator", () -> bdd_apply(v(0), v(1), code(op)));
    }

    @Test
    void anIdThatNamesNoNodeIsAnError() {
        assertPackageError("Unknown BDD - was not in node table", () -> bdd_and(v(0), 5000));
    }

    @Test
    void aPendingErrorIsRaisedAgainByLaterOperators() {
        assertPackageError("Unknown operator", () -> bdd_apply(v(0), v(1), 42));
        assertPackageError("Unknown operator", () -> bdd_not(bdd_true()));
        clearError();
        assertEquals(bdd_false(), bdd_not(bdd_true()));
    }

    @Test
    void iteChoosesByTheCondition() {
        int f = bdd_ite(v(0), v(1), v(2));
        assertEquals(bdd_or(bdd_and(v(0), v(1)), bdd_and(nv(0), v(2))), f);
    }

    @Test
    void restrictFixesTheVariablesOfTheCube() {
        int f = bdd_or(bdd_and(v(0), v(1)), bdd_and(nv(0), v(2)));
        assertEquals(v(1), bdd_restrict(f, v(0)));
        assertEquals(v(2), bdd_restrict(f, nv(0)));
        assertEquals(bdd_true(), bdd_restrict(f, bdd_and(v(0), v(1))));
    }

    @Test
    void constrainAndSimplifyAgreeWithTheFunctionOnTheCareSet() {
        int f = bdd_xor(v(0), bdd_and(v(1), v(2)));
        int care = bdd_or(v(1), v(3));
        for (int g : new int[] {bdd_constrain(f, care), bdd_simplify(f, care)}) {
            assertEquals(bdd_and(f, care), bdd_and(g, care));
        }
        assertEquals(v(0), bdd_constrain(bdd_and(v(0), v(1)), v(1)));
    }

    @Test
    void composeSubstitutesABddForAVariable() {
        int f = bdd_and(v(0), v(1));
        assertEquals(bdd_and(v(0), bdd_or(v(2), v(3))), bdd_compose(f, bdd_or(v(2), v(3)), 1));
        assertPackageError("Unknown variable", () -> bdd_compose(f, v(2), 99));
    }
}
