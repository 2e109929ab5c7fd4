package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.util.List;
import java.util.function.LongSupplier;
import java.util.function.LongUnaryOperator;
import java.util.function.ObjLongConsumer;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;
import zarn.internal.buddy.BuddyJNI;

/** The package's records: constructors, destructors and field accessors. */
class RecordsTest extends SmallKernelFixture {

    /** One field: its record, name, getter and setter (values as long, narrowed for int fields). */
    record Field(String record, String name, LongUnaryOperator get, ObjLongConsumer<Long> set, boolean wide) {
        @Override
        public String toString() {
            return record + "." + name;
        }
    }

    static Field i(String record, String name, java.util.function.LongToIntFunction get,
                   java.util.function.ObjIntConsumer<Long> set) {
        return new Field(record, name, r -> get.applyAsInt(r), (r, v) -> set.accept(r, (int) v), false);
    }

    static Field l(String record, String name, LongUnaryOperator get, ObjLongConsumer<Long> set) {
        return new Field(record, name, get, set, true);
    }

    static List<Field> fields() {
        return List.of(
                l("bddPair", "result", BuddyJNI::get_bddPair_result, BuddyJNI::set_bddPair_result),
                i("bddPair", "last", BuddyJNI::get_bddPair_last, BuddyJNI::set_bddPair_last),
                i("bddPair", "id", BuddyJNI::get_bddPair_id, BuddyJNI::set_bddPair_id),
                l("bddPair", "next", BuddyJNI::get_bddPair_next, BuddyJNI::set_bddPair_next),
                i("bddStat", "produced", BuddyJNI::get_bddStat_produced, BuddyJNI::set_bddStat_produced),
                i("bddStat", "nodenum", BuddyJNI::get_bddStat_nodenum, BuddyJNI::set_bddStat_nodenum),
                i("bddStat", "maxnodenum", BuddyJNI::get_bddStat_maxnodenum, BuddyJNI::set_bddStat_maxnodenum),
                i("bddStat", "freenodes", BuddyJNI::get_bddStat_freenodes, BuddyJNI::set_bddStat_freenodes),
                i("bddStat", "minfreenodes", BuddyJNI::get_bddStat_minfreenodes, BuddyJNI::set_bddStat_minfreenodes),
                i("bddStat", "varnum", BuddyJNI::get_bddStat_varnum, BuddyJNI::set_bddStat_varnum),
                i("bddStat", "cachesize", BuddyJNI::get_bddStat_cachesize, BuddyJNI::set_bddStat_cachesize),
                i("bddStat", "gbcnum", BuddyJNI::get_bddStat_gbcnum, BuddyJNI::set_bddStat_gbcnum),
                i("bddGbcStat", "nodes", BuddyJNI::get_bddGbcStat_nodes, BuddyJNI::set_bddGbcStat_nodes),
                i("bddGbcStat", "freenodes", BuddyJNI::get_bddGbcStat_freenodes, BuddyJNI::set_bddGbcStat_freenodes),
                i("bddGbcStat", "time", BuddyJNI::get_bddGbcStat_time, BuddyJNI::set_bddGbcStat_time),
                i("bddGbcStat", "sumtime", BuddyJNI::get_bddGbcStat_sumtime, BuddyJNI::set_bddGbcStat_sumtime),
                i("bddGbcStat", "num", BuddyJNI::get_bddGbcStat_num, BuddyJNI::set_bddGbcStat_num),
                l("bddCacheStat", "uniqueAccess", BuddyJNI::get_bddCacheStat_uniqueAccess, BuddyJNI::set_bddCacheStat_uniqueAccess),
                l("bddCacheStat", "uniqueChain", BuddyJNI::get_bddCacheStat_uniqueChain, BuddyJNI::set_bddCacheStat_uniqueChain),
                l("bddCacheStat", "uniqueHit", BuddyJNI::get_bddCacheStat_uniqueHit, BuddyJNI::set_bddCacheStat_uniqueHit),
                l("bddCacheStat", "uniqueMiss", BuddyJNI::get_bddCacheStat_uniqueMiss, BuddyJNI::set_bddCacheStat_uniqueMiss),
                l("bddCacheStat", "opHit", BuddyJNI::get_bddCacheStat_opHit, BuddyJNI::set_bddCacheStat_opHit),
                l("bddCacheStat", "opMiss", BuddyJNI::get_bddCacheStat_opMiss, BuddyJNI::set_bddCacheStat_opMiss),
                l("bddCacheStat", "swapCount", BuddyJNI::get_bddCacheStat_swapCount, BuddyJNI::set_bddCacheStat_swapCount));
    }

    static long create(String record) {
        return switch (record) {
            case "bddPair" -> BuddyJNI.new_bddPair();
            case "bddStat" -> BuddyJNI.new_bddStat();
            case "bddGbcStat" -> BuddyJNI.new_bddGbcStat();
            default -> BuddyJNI.new_bddCacheStat();
        };
    }

    static void destroy(String record, long handle) {
        switch (record) {
            case "bddPair" -> BuddyJNI.delete_bddPair(handle);
            case "bddStat" -> BuddyJNI.delete_bddStat(handle);
            case "bddGbcStat" -> BuddyJNI.delete_bddGbcStat(handle);
            default -> BuddyJNI.delete_bddCacheStat(handle);
        }
    }

    @ParameterizedTest
    @MethodSource("fields")
    void eachFieldStartsAtZeroKeepsItsValueAndLeavesTheOthers(Field f) {
        long rec = create(f.record());
        try {
            for (Field g : fields()) {
                if (g.record().equals(f.record())) assertEquals(0, g.get().applyAsLong(rec), g.toString());
            }
            long value = f.wide() ? 0x12345678L : -123456;
            f.set().accept(rec, value);
            assertEquals(value, f.get().applyAsLong(rec));
            for (Field g : fields()) {
                if (g.record().equals(f.record()) && !g.name().equals(f.name())) assertEquals(0, g.get().applyAsLong(rec), g.toString());
            }
        } finally {
            destroy(f.record(), rec);
        }
    }

    @ParameterizedTest
    @MethodSource("fields")
    void nullRecordGettersRaiseAndSettersDoNothing(Field f) {
        f.set().accept(0L, 5);
        NullPointerException e = assertThrows(NullPointerException.class, () -> f.get().applyAsLong(0));
        assertEquals("Attempt to dereference null " + f.record(), e.getMessage());
    }

    @ParameterizedTest
    @CsvSource({"4294967301, 5", "4294967295, 4294967295", "-1, 4294967295", "0, 0", "2147483648, 2147483648"})
    void cacheCountersAreUnsigned32Bit(long stored, long read) {
        long rec = BuddyJNI.new_bddCacheStat();
        try {
            BuddyJNI.set_bddCacheStat_opHit(rec, stored);
            assertEquals(read, BuddyJNI.get_bddCacheStat_opHit(rec));
        } finally {
            BuddyJNI.delete_bddCacheStat(rec);
        }
    }

    @Test
    void handleFieldsCarryFullAddresses() {
        long rec = BuddyJNI.new_bddPair();
        try {
            BuddyJNI.set_bddPair_next(rec, rec);
            assertEquals(rec, BuddyJNI.get_bddPair_next(rec));
            BuddyJNI.set_bddPair_result(rec, 0x7fff_1234_5678L);
            assertEquals(0x7fff_1234_5678L, BuddyJNI.get_bddPair_result(rec));
        } finally {
            BuddyJNI.delete_bddPair(rec);
        }
    }

    @Test
    void destructorsAcceptTheNullRecord() {
        for (String r : List.of("bddPair", "bddStat", "bddGbcStat", "bddCacheStat")) destroy(r, 0);
    }

    @Test
    void pendingMessageStopsConstructorsAndDestructorsButNotAccessors() {
        long stat = BuddyJNI.new_bddStat();
        BuddyJNI.set_bddStat_nodenum(stat, 77);
        RuntimeException twice = assertThrows(RuntimeException.class, () -> BuddyJNI.bdd_init(1000, 100));
        assertEquals("bdd_init() called twice", twice.getMessage());
        for (String r : List.of("bddPair", "bddStat", "bddGbcStat", "bddCacheStat")) {
            LongSupplier make = () -> create(r);
            RuntimeException e = assertThrows(RuntimeException.class, make::getAsLong);
            assertEquals("bdd_init() called twice", e.getMessage());
        }
        assertEquals(77, BuddyJNI.get_bddStat_nodenum(stat));
        BuddyJNI.set_bddStat_nodenum(stat, 78);
        assertEquals(78, BuddyJNI.get_bddStat_nodenum(stat));
        RuntimeException e = assertThrows(RuntimeException.class, () -> BuddyJNI.delete_bddStat(stat));
        assertEquals("bdd_init() called twice", e.getMessage());  // freed all the same
        BuddyJNI.set_bdd_errno(null);
        long fresh = BuddyJNI.new_bddStat();
        assertNotEquals(0, fresh);
        BuddyJNI.delete_bddStat(fresh);
    }
}
