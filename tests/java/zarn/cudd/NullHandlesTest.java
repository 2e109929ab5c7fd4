package zarn.cudd;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static zarn.internal.cudd.CuddJNI.*;

import java.util.stream.Stream;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * A null manager or node handle never reaches the package: the native raises
 * NullPointerException naming itself and what was null. A node handle of 1, the negation of the
 * null handle, names no node either.
 */
class NullHandlesTest extends ManagerFixture {

    interface Case {
        void run(NullHandlesTest t) throws Throwable;
    }

    static Arguments refusal(String message, Case c) {
        return Arguments.of(message, c);
    }

    static Stream<Arguments> nullManager() {
        return Stream.of(
                refusal("Cudd_Quit: null manager", t -> Cudd_Quit(0)),
                refusal("Cudd_bddNewVar: null manager", t -> Cudd_bddNewVar(0)),
                refusal("Cudd_addNewVar: null manager", t -> Cudd_addNewVar(0)),
                refusal("Cudd_bddNewVarAtLevel: null manager", t -> Cudd_bddNewVarAtLevel(0, 0)),
                refusal("Cudd_addNewVarAtLevel: null manager", t -> Cudd_addNewVarAtLevel(0, 0)),
                refusal("Cudd_bddIthVar: null manager", t -> Cudd_bddIthVar(0, 0)),
                refusal("Cudd_addIthVar: null manager", t -> Cudd_addIthVar(0, 0)),
                refusal("Cudd_ReadOne: null manager", t -> Cudd_ReadOne(0)),
                refusal("Cudd_ReadLogicZero: null manager", t -> Cudd_ReadLogicZero(0)),
                refusal("Cudd_ReadZero: null manager", t -> Cudd_ReadZero(0)),
                refusal("Cudd_ReadPlusInfinity: null manager", t -> Cudd_ReadPlusInfinity(0)),
                refusal("Cudd_ReadMinusInfinity: null manager", t -> Cudd_ReadMinusInfinity(0)),
                refusal("Cudd_ReadBackground: null manager", t -> Cudd_ReadBackground(0)),
                refusal("Cudd_SetBackground: null manager", t -> Cudd_SetBackground(0, t.one())),
                refusal("Cudd_ReadZddOne: null manager", t -> Cudd_ReadZddOne(0, 0)),
                refusal("Cudd_RecursiveDeref: null manager", t -> Cudd_RecursiveDeref(0, t.x(0))),
                refusal("Cudd_IterDerefBdd: null manager", t -> Cudd_IterDerefBdd(0, t.x(0))),
                refusal("Cudd_DelayedDerefBdd: null manager", t -> Cudd_DelayedDerefBdd(0, t.x(0))),
                refusal("Cudd_RecursiveDerefZdd: null manager", t -> Cudd_RecursiveDerefZdd(0, t.one())),
                refusal("Cudd_CheckZeroRef: null manager", t -> Cudd_CheckZeroRef(0)),
                refusal("Cudd_bddAnd: null manager", t -> Cudd_bddAnd(0, t.x(0), t.x(1))),
                refusal("Cudd_bddOr: null manager", t -> Cudd_bddOr(0, t.x(0), t.x(1))),
                refusal("Cudd_bddXor: null manager", t -> Cudd_bddXor(0, t.x(0), t.x(1))),
                refusal("Cudd_bddXnor: null manager", t -> Cudd_bddXnor(0, t.x(0), t.x(1))),
                refusal("Cudd_bddIte: null manager", t -> Cudd_bddIte(0, t.x(0), t.x(1), t.x(2))),
                refusal("Cudd_bddExistAbstract: null manager", t -> Cudd_bddExistAbstract(0, t.x(0), t.x(0))),
                refusal("Cudd_bddAndAbstract: null manager", t -> Cudd_bddAndAbstract(0, t.x(0), t.x(1), t.x(0))),
                refusal("Cudd_CountMinterm: null manager", t -> Cudd_CountMinterm(0, t.x(0), 3)),
                refusal("setPairs: null manager", t -> setPairs(0, t.pair, new int[] {0}, new int[] {1})),
                refusal("swapVariables: null manager", t -> swapVariables(0, t.x(0), t.pair)),
                refusal("allCubes: null manager", t -> allCubes(0, 1, t.x(0), new int[4])));
    }

    static Stream<Arguments> nullNode() {
        return Stream.of(
                refusal("Cudd_Ref: null node", t -> Cudd_Ref(0)),
                refusal("Cudd_Ref: null node", t -> Cudd_Ref(1)),
                refusal("Cudd_Deref: null node", t -> Cudd_Deref(0)),
                refusal("Cudd_NodeReadIndex: null node", t -> Cudd_NodeReadIndex(1)),
                refusal("Cudd_RecursiveDeref: null node", t -> Cudd_RecursiveDeref(t.m, 0)),
                refusal("Cudd_IterDerefBdd: null node", t -> Cudd_IterDerefBdd(t.m, 1)),
                refusal("Cudd_DelayedDerefBdd: null node", t -> Cudd_DelayedDerefBdd(t.m, 0)),
                refusal("Cudd_RecursiveDerefZdd: null node", t -> Cudd_RecursiveDerefZdd(t.m, 0)),
                refusal("Cudd_SetBackground: null background node", t -> Cudd_SetBackground(t.m, 0)),
                refusal("Cudd_bddAnd: null node", t -> Cudd_bddAnd(t.m, t.x(0), 0)),
                refusal("Cudd_bddOr: null node", t -> Cudd_bddOr(t.m, 1, t.x(0))),
                refusal("Cudd_bddIte: null node", t -> Cudd_bddIte(t.m, t.x(0), t.x(1), 0)),
                refusal("Cudd_bddExistAbstract: null node", t -> Cudd_bddExistAbstract(t.m, t.x(0), 0)),
                refusal("Cudd_bddAndAbstract: null node", t -> Cudd_bddAndAbstract(t.m, 0, t.x(1), t.x(0))),
                refusal("Cudd_CountMinterm: null node", t -> Cudd_CountMinterm(t.m, 0, 3)),
                refusal("Cudd_DagSize: null node", t -> Cudd_DagSize(0)),
                refusal("swapVariables: null node", t -> swapVariables(t.m, 0, t.pair)),
                refusal("allCubes: null node", t -> allCubes(t.m, 1, 1, new int[4])));
    }

    long pair;

    @ParameterizedTest(name = "{0}")
    @MethodSource({"nullManager", "nullNode"})
    void refused(String message, Case c) {
        pair = newPair(1);
        try {
            NullPointerException e = assertThrows(NullPointerException.class, () -> c.run(this));
            assertEquals(message, e.getMessage());
        } finally {
            delete_bddPair(pair);
        }
        assertEquals(0, Cudd_CheckZeroRef(m), "no count changed");
    }
}
