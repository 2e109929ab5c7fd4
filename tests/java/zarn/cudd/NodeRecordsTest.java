package zarn.cudd;

import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static zarn.internal.cudd.CuddJNI.*;

import java.util.function.LongConsumer;
import java.util.function.LongUnaryOperator;
import java.util.stream.Stream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;

/** The DdNode, DdNode_type and DdChildren accessors, on records of our own and on live nodes. */
class NodeRecordsTest extends ManagerFixture {
    long node, type, children;

    @AfterEach
    void freeRecords() {
        delete_DdNode(node);
        delete_DdNode_type(type);
        delete_DdChildren(children);
    }

    @Test
    void newRecordsAreZeroFilled() {
        node = new_DdNode();
        type = new_DdNode_type();
        children = new_DdChildren();
        assertEquals(0, get_DdNode_index(node));
        assertEquals(0, get_DdNode_ref(node));
        assertEquals(0, get_DdNode_next(node));
        assertEquals(0.0, get_DdNode_type_value(get_DdNode_type(node)));
        assertEquals(0, get_DdChildren_T(get_DdNode_type_kids(get_DdNode_type(node))));
        assertEquals(0.0, get_DdNode_type_value(type));
        assertEquals(0, get_DdChildren_T(type));
        assertEquals(0, get_DdChildren_E(type));
        assertEquals(0, get_DdChildren_T(children));
        assertEquals(0, get_DdChildren_E(children));
    }

    @ParameterizedTest(name = "{0} is stored as {1}")
    @CsvSource({"0, 0", "12345, 12345", "65535, 65535", "65536, 0", "65537, 1", "-1, 65535", "-65536, 0"})
    void halfWordsStoreTheLow16Bits(int value, int stored) {
        node = new_DdNode();
        set_DdNode_index(node, value);
        set_DdNode_ref(node, value ^ 0x10000);
        assertEquals(stored, get_DdNode_index(node));
        assertEquals(stored, get_DdNode_ref(node));
    }

    @Test
    void handleFieldsKeepTheirValue() {
        node = new_DdNode();
        children = new_DdChildren();
        long far = 0x7654_3210_fedc_ba98L;
        set_DdNode_next(node, far);
        set_DdChildren_T(children, far + 1);
        set_DdChildren_E(children, 3);
        assertEquals(far, get_DdNode_next(node));
        assertEquals(far + 1, get_DdChildren_T(children));
        assertEquals(3, get_DdChildren_E(children));
    }

    @Test
    void typeIsEmbeddedInTheNodeAndKidsStartsIt() {
        node = new_DdNode();
        long embedded = get_DdNode_type(node);
        assertTrue(embedded > node && embedded < node + 64, "an address inside the record");
        assertEquals(embedded, get_DdNode_type(node));
        assertEquals(embedded, get_DdNode_type_kids(embedded));
        set_DdNode_type_value(embedded, 2.5);
        assertEquals(2.5, get_DdNode_type_value(get_DdNode_type(node)));
        set_DdNode_index(node, 7);
        assertEquals(2.5, get_DdNode_type_value(embedded), "the fields do not overlap");
    }

    @Test
    void setKidsCopiesBothChildren() {
        type = new_DdNode_type();
        children = new_DdChildren();
        set_DdChildren_T(children, 0x1000);
        set_DdChildren_E(children, 0x2001);
        set_DdNode_type_kids(type, children);
        set_DdChildren_T(children, 0x3000);
        long kids = get_DdNode_type_kids(type);
        assertEquals(type, kids);
        assertEquals(0x1000, get_DdChildren_T(kids));
        assertEquals(0x2001, get_DdChildren_E(kids));
    }

    @Test
    void setKidsRefusesNullChildrenAndIgnoresANullRecord() {
        type = new_DdNode_type();
        set_DdNode_type_value(type, 4.0);
        NullPointerException e = assertThrows(NullPointerException.class, () -> set_DdNode_type_kids(type, 0));
        assertEquals("set_DdNode_type_kids: null children record", e.getMessage());
        assertEquals(4.0, get_DdNode_type_value(type));
        assertDoesNotThrow(() -> set_DdNode_type_kids(0, 0));
    }

    @Test
    void settersIgnoreTheNullRecord() {
        assertDoesNotThrow(() -> {
            set_DdNode_index(0, 1);
            set_DdNode_ref(0, 1);
            set_DdNode_next(0, 1);
            set_DdNode_type_value(0, 1.0);
            set_DdChildren_T(0, 1);
            set_DdChildren_E(0, 1);
            delete_DdNode(0);
            delete_DdNode_type(0);
            delete_DdChildren(0);
        });
    }

    static Stream<Arguments> getters() {
        return Stream.of(
                Arguments.of("get_DdNode_index", (LongConsumer) r -> get_DdNode_index(r)),
                Arguments.of("get_DdNode_ref", (LongConsumer) r -> get_DdNode_ref(r)),
                Arguments.of("get_DdNode_next", (LongConsumer) r -> get_DdNode_next(r)),
                Arguments.of("get_DdNode_type", (LongConsumer) r -> get_DdNode_type(r)),
                Arguments.of("get_DdNode_type_value", (LongConsumer) r -> get_DdNode_type_value(r)),
                Arguments.of("get_DdNode_type_kids", (LongConsumer) r -> get_DdNode_type_kids(r)),
                Arguments.of("get_DdChildren_T", (LongConsumer) r -> get_DdChildren_T(r)),
                Arguments.of("get_DdChildren_E", (LongConsumer) r -> get_DdChildren_E(r)));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("getters")
    void gettersRefuseTheNullRecord(String name, LongConsumer getter) {
        NullPointerException e = assertThrows(NullPointerException.class, () -> getter.accept(0));
        assertEquals(name + ": null record", e.getMessage());
    }

    @Test
    void constantOneReadsAsRecord() {
        long record = regular(one());
        assertEquals(CONST_INDEX, get_DdNode_index(record));
        assertEquals(1.0, get_DdNode_type_value(get_DdNode_type(record)));
        assertTrue(get_DdNode_ref(record) > 0);
    }

    /** Evaluates a BDD under an assignment by walking its records, with no package call. */
    static boolean evaluate(long f, boolean[] values) {
        boolean negated = false;
        while (true) {
            negated ^= (f & 1) != 0;
            long record = regular(f);
            int index = get_DdNode_index(record);
            if (index == CONST_INDEX) return negated ^ (get_DdNode_type_value(get_DdNode_type(record)) != 0.0);
            long kids = get_DdNode_type_kids(get_DdNode_type(record));
            f = values[index] ? get_DdChildren_T(kids) : get_DdChildren_E(kids);
        }
    }

    @Test
    void walkingTheRecordsOfABddGivesItsTruthTable() {
        long f = sample();
        for (int bits = 0; bits < 8; bits++) {
            boolean[] v = assignment(bits, 3);
            assertEquals(sampleValue(v), evaluate(f, v), "assignment " + bits);
            assertEquals(!sampleValue(v), evaluate(Cudd_bddNot(f), v), "negation, assignment " + bits);
        }
    }

    @Test
    void thenChildrenOfLiveNodesAreRegular() {
        LongUnaryOperator then = n -> get_DdChildren_T(get_DdNode_type_kids(get_DdNode_type(regular(n))));
        long f = sample();
        assertEquals(0, then.applyAsLong(f) & 1);
        assertEquals(0, then.applyAsLong(Cudd_bddNot(x(1))) & 1);
    }
}
