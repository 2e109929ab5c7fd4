package zarn.internal.cudd;

import zarn.internal.NativeLibrary;

/**
 * The natives of {@code zarncudd}, over CUDD's C interface. Handles are native addresses in a
 * {@code long}; node handles carry the complement mark in bit 0.
 *
 * <p>The library is loaded from the file named by the system property {@code zarn.cudd.library}
 * when it is set, otherwise as {@code zarncudd} from {@code java.library.path}.
 */
public final class CuddJNI {
    private CuddJNI() {}

    static {
        NativeLibrary.load("zarncudd", "zarn.cudd.library");
    }
}
