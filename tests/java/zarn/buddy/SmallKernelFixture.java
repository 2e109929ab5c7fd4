package zarn.buddy;

/** A small running kernel with the error relay and no variables declared. */
abstract class SmallKernelFixture extends KernelFixture {
    @Override
    int variables() {
        return 0;
    }

    @Override
    int nodeTableSize() {
        return 1000;
    }

    @Override
    int cacheSize() {
        return 100;
    }
}
