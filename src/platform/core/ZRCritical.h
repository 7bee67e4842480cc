#pragma once

class HALCritical;

/// A lock between threads, which its owner may enter again. It does not keep interrupts out.
class ZRCritical {
public:
    /// Holds the lock for its lifetime.
    class Scope {
    public:
        explicit Scope(ZRCritical& lock) : m_lock(lock) { m_lock.Enter(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { m_lock.Leave(); }

    private:
        ZRCritical& m_lock;
    };

    ZRCritical() = default;
    ZRCritical(const ZRCritical&) = delete;
    ZRCritical& operator=(const ZRCritical&) = delete;
    ~ZRCritical() { Shutdown(); }

    void Init();
    void Shutdown();

    /// Valid between Init and Shutdown. Each Enter needs its own Leave.
    void Enter();
    void Leave();

private:
    HALCritical* m_hal = nullptr;
};
