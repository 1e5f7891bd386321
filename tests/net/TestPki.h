#pragma once
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace nettest {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

struct Credentials {
    KeyPtr key;
    CertPtr cert;
};

// A throwaway certificate authority made in memory (P-256, valid for a day), for tests of TLS verification.
class TestPki {
public:
    explicit TestPki(const std::string& caName);

    // A server certificate for the IP address `ip` (CN and subjectAltName), signed by this CA.
    Credentials IssueServer(const std::string& ip) const;
    // Writes the CA certificate as PEM, the form a client's trusted-CA file takes.
    void WriteCaPem(const std::string& path) const;

private:
    Credentials ca_;
};

}  // namespace nettest
