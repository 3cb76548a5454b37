// CApp3D: the GL device layer beneath one preview window. It chooses the context configuration
// from the device records, creates, resets after a lost context and releases the device, runs one
// frame at a time with its timing and frame rate, and reports failures. A fatal failure turns only
// this window's preview off; the program and later windows go on.
#pragma once
#include <cstdint>
#include <string>

#include "preview3d/Dispositivi3D.h"
#include "preview3d/Dispositivo3DApi.h"

// The window a device renders into, as the device layer sees it.
class Finestra3D {
 public:
  virtual ~Finestra3D() = default;
  virtual uint32_t ClientWidth() const = 0;   // pixels
  virtual uint32_t ClientHeight() const = 0;  // pixels
  // A fatal failure turned this window's preview off: stop asking it for frames.
  virtual void AnteprimaSpenta() {}
};

// The windowed slot of the settings: positions in the enumeration's lists (-1: none).
struct SlotImpostazioni3D {
  int32_t adapter = -1, device = -1, combination = -1, displayMode = -1;
  int32_t depthStencil = 0;
  ModoVideo3D desktopMode;  // read at the search; stands in when the mode is not in the list
};

// Kinds of an error report.
enum : int { kErroreAvviso = 0, kErroreFatale = 1, kErrorePassaAReference = 2 };

class CApp3D {
 public:
  // gl and clock are borrowed for the life of the object; disable3D points at the program's 3-D
  // switch (non-zero: nothing here touches GL), null for "never off".
  CApp3D(GlDeviceApi& gl, const Clock3D& clock, const int* disable3D = nullptr);
  // Releases the device and GL. A derived class calls RilasciaAmbiente3D in its own destructor:
  // from here on its overridables are no longer reachable, so its device objects would leak.
  virtual ~CApp3D();
  CApp3D(const CApp3D&) = delete;
  CApp3D& operator=(const CApp3D&) = delete;

  // The eight overridables of the scene: 0 for success, negative for failure.
  virtual int32_t InitScena() { return esito3d::kOk; }
  virtual int32_t InizializzaOggettiDevice() { return esito3d::kOk; }
  virtual int32_t RipristinaOggettiDevice() { return esito3d::kOk; }
  virtual int32_t AggiornaFrame() { return esito3d::kOk; }
  virtual int32_t InvalidaOggettiDevice() { return esito3d::kOk; }
  virtual int32_t DistruggiOggettiDevice() { return esito3d::kOk; }
  virtual int32_t ChiudiScena() { return esito3d::kOk; }
  virtual int32_t DisegnaScena() { return esito3d::kOk; }

  // Creates everything for the window already set; 0 on success.
  virtual int32_t Crea();
  // This window's nested pause; the timer stops at the first pause and runs again at 0.
  virtual int32_t Pausa(bool pause);
  // Re-creation after the window changed size; 0 also when there is no device yet.
  int32_t RicreaAmbiente3D();
  // One frame.
  int32_t Render();
  // Device reset with the current presentation parameters.
  int32_t ReimpostaAmbiente3D();
  // Invalidates and destroys the device objects and releases the device.
  void RilasciaAmbiente3D();
  // The host saw its context go (Qt re-creates a widget's context when it changes window): the
  // next Render resets the device and remakes the device objects before drawing.
  void ContestoPerso() {
    if (m_bHasDevice) m_bDeviceLost = true;
  }
  // Shows the text of code (kind: kErrore*) once no fatal error has been shown before; returns code.
  int32_t MostraErrore(int32_t code, int kind);

  // The texts the message box shows (kind appended) and the table behind them.
  static std::string TestoErrore(int32_t code, int kind);
  // Forgets that a fatal error was shown (program-wide, for a new run).
  static void DimenticaErroreFatale();

  bool Attiva() const { return m_bActive; }
  bool Spenta() const;  // the switch is set or a fatal failure turned this preview off
  int PauseCount() const { return m_nPause; }
  bool DeviceLost() const { return m_bDeviceLost; }
  bool HasDevice() const { return m_bHasDevice; }
  const ParametriPresentazione3D& Parametri() const { return m_d3dpp; }
  const std::string& DescrizioneDispositivo() const { return m_strDeviceStats; }
  const std::string& StatisticheFrame() const { return m_strFrameStats; }
  float Fps() const { return m_fFPS; }
  float Time() const { return m_fTime; }
  float ElapsedTime() const { return m_fElapsedTime; }
  uint32_t CreationFlags() const { return m_dwCreateFlags; }
  const CEnumerazioneD3D& Enumerazione() const { return m_Enumerazione; }
  const SlotImpostazioni3D& Impostazioni() const { return m_Windowed; }

 protected:
  Finestra3D* m_pFinestra = nullptr;  // set by the derived class before Crea; borrowed

 private:
  int32_t ScegliImpostazioniIniziali();
  bool TrovaModoFinestraMigliore(bool requireHal, bool requireRef);
  int32_t InizializzaAmbiente3D();
  int32_t CreaDispositivo();
  void ImpostaParametriPresentazione();
  void AggiornaStatistiche();
  void CostruisciDescrizione();
  int32_t FallimentoCrea(int32_t code);
  // Turns this window's preview off after a fatal failure.
  void Spegni();
  // Program-wide: a fatal error was shown in this run, so later ones are silent.
  static bool& ErroreFataleMostrato();
  const AdattatoreD3D* AdattatoreCorrente() const;
  const DispositivoD3D* DispositivoCorrente() const;
  const CombinazioneD3D* CombinazioneCorrente() const;
  ModoVideo3D ModoCorrente() const;

  GlDeviceApi& m_gl;
  FrameTimer3D m_Timer;
  const int* m_pDisable3D;
  bool m_bOff = false;  // a fatal failure turned this window's preview off
  bool m_bActive = false;
  bool m_bDeviceLost = false, m_bDeviceObjectsInited = false, m_bDeviceObjectsRestored = false;
  bool m_bHasLibrary = false, m_bHasDevice = false;
  int m_nPause = 0;  // per window: one window's failure never freezes another's timer
  float m_fTime = 0, m_fElapsedTime = 0, m_fFPS = 0;
  uint32_t m_dwFrames = 0;
  double m_fLastStatsTime = 0;
  std::string m_strDeviceStats, m_strFrameStats;
  ParametriPresentazione3D m_d3dpp;
  uint32_t m_dwCreateFlags = 0;
  CEnumerazioneD3D m_Enumerazione;
  SlotImpostazioni3D m_Windowed;
};
