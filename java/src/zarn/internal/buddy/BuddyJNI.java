package zarn.internal.buddy;

import zarn.internal.NativeLibrary;

/**
 * The natives of {@code zarnbuddy}, over BuDDy's kernel. BDDs are BuDDy's integer ids; other
 * handles are native addresses in a {@code long}. Every package error reaches the caller as a
 * {@link RuntimeException} with the package's text once {@link #setuperrorhandler()} has run.
 *
 * <p>The library is loaded from the file named by the system property {@code zarn.buddy.library}
 * when it is set, otherwise as {@code zarnbuddy} from {@code java.library.path}.
 */
public final class BuddyJNI {
    private BuddyJNI() {}

    static {
        NativeLibrary.load("zarnbuddy", "zarn.buddy.library");
    }
}
