#pragma once

// A certificate authority made when a test starts, and the server
// certificates it signs. Nothing of it is ever written to disk.

#include <memory>
#include <string>
#include <vector>

namespace net::testing {

struct ServerIdentity {
  std::string certificatePem;
  std::string privateKeyPem;
};

class TestAuthority {
 public:
  explicit TestAuthority(const std::string& commonName = "trelk test authority");
  ~TestAuthority();
  TestAuthority(const TestAuthority&) = delete;
  TestAuthority& operator=(const TestAuthority&) = delete;

  const std::string& CertificatePem() const { return certificatePem_; }
  // A server certificate naming these DNS names and IP addresses.
  ServerIdentity Issue(const std::vector<std::string>& dnsNames,
                       const std::vector<std::string>& ipAddresses) const;

 private:
  struct Keys;
  std::unique_ptr<Keys> keys_;
  std::string certificatePem_;
};

}  // namespace net::testing
