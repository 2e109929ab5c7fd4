package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;

import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.ValueSource;
import zarn.internal.buddy.BuddyJNI;

/** Package errors recorded by the relay and raised, again and again, until cleared. */
class ErrorRelayTest extends SmallKernelFixture {

    static void raises(String text, Executable call) {
        RuntimeException e = assertThrows(RuntimeException.class, call);
        assertEquals(RuntimeException.class, e.getClass());
        assertEquals(text, e.getMessage());
    }

    @Test
    void nothingIsPendingAtFirst() {
        assertNull(BuddyJNI.get_bdd_errno());
        assertEquals(0, BuddyJNI.bdd_varnum());
    }

    @Test
    void aPendingMessageIsRaisedByEveryCheckingNativeUntilCleared() {
        String twice = "bdd_init() called twice";
        raises(twice, () -> BuddyJNI.bdd_init(1000, 100));
        raises(twice, BuddyJNI::get_bdd_errno);
        raises(twice, BuddyJNI::bdd_clear_error);  // resets the package's condition, not the message
        raises(twice, BuddyJNI::bdd_varnum);
        raises(twice, BuddyJNI::bdd_true);
        raises(twice, () -> BuddyJNI.bdd_errstring(-2));
        raises(twice, BuddyJNI::setuperrorhandler);
        raises(twice, BuddyJNI::get_bddop_and);
        raises(twice, BuddyJNI::new_bddStat);
        BuddyJNI.set_bdd_errno(null);
        assertNull(BuddyJNI.get_bdd_errno());
        assertEquals(0, BuddyJNI.bdd_varnum());
    }

    @Test
    void theWorkIsDoneEvenWhenItsResultIsNotReturned() {
        raises("bdd_init() called twice", () -> BuddyJNI.bdd_init(1000, 100));
        raises("bdd_init() called twice", () -> BuddyJNI.bdd_setvarnum(4));
        BuddyJNI.set_bdd_errno(null);
        assertEquals(4, BuddyJNI.bdd_varnum());
    }

    @Test
    void theLastErrorOfACallIsTheOnePending() {
        BuddyJNI.bdd_setvarnum(2);
        raises("Unknown variable", () -> BuddyJNI.bdd_ithvar(5));
        raises("Unknown BDD - was not in node table", () -> BuddyJNI.bdd_var(0));  // replaces the message
        raises("Unknown BDD - was not in node table", BuddyJNI::bdd_varnum);
    }

    @ParameterizedTest
    @ValueSource(strings = {"custom failure", "", "h\u00e9llo \u2713 \ud83d\ude00"})
    void setBddErrnoRaisesItsTextAtOnceAndKeepsItPending(String text) {
        raises(text, () -> BuddyJNI.set_bdd_errno(text));
        raises(text, BuddyJNI::get_bdd_errno);
        raises(text, BuddyJNI::bdd_isrunning);
        raises("other", () -> BuddyJNI.set_bdd_errno("other"));
        BuddyJNI.set_bdd_errno(null);
        assertNull(BuddyJNI.get_bdd_errno());
    }

    @ParameterizedTest
    @CsvSource({
        "-1, Out of memory",
        "-2, Unknown variable",
        "2, Unknown variable",
        "-5, bdd_init() called twice",
        "-18, Unknown BDD - was not in node table",
        "18, Unknown BDD - was not in node table",
        "-22, Division by zero",
    })
    void errstringGivesThePackagesTextWhateverTheSign(int code, String text) {
        assertEquals(text, BuddyJNI.bdd_errstring(code));
    }

    @ParameterizedTest
    @ValueSource(ints = {0, -23, -24, 25, -1000, Integer.MIN_VALUE})
    void errstringOfACodeWithoutTextIsNull(int code) {
        assertNull(BuddyJNI.bdd_errstring(code));
    }

    @Test
    void withoutAnErrorHookErrorsRaiseNothing() {
        BuddyJNI.bdd_setvarnum(1);
        long relay = BuddyJNI.bdd_error_hook(0);
        assertEquals(0, BuddyJNI.bdd_ithvar(3));
        assertEquals(0, BuddyJNI.bdd_error_hook(relay));
        raises("Unknown variable", () -> BuddyJNI.bdd_ithvar(3));
    }

    @Test
    void setupAfterAnotherErrorHookReinstallsTheRelay() {
        long relay = BuddyJNI.bdd_error_hook(0);
        BuddyJNI.setuperrorhandler();
        assertEquals(relay, BuddyJNI.bdd_error_hook(relay));
    }
}
